// Runs a piece of a test in a child process that must end within a time: a loop without end,
// or a recursion that eats memory, becomes a failure the test reports instead of a test run
// that never ends. A sanitizer report in the child ends it too, and so fails the same way.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace ravlo_test {

// For a body run by run_bounded: past this much CPU time the child is ended (SIGXCPU), a
// bound on work rather than on the time a busy machine takes.
inline void limit_cpu_seconds(int seconds) {
    const rlimit limit{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds)};
    setrlimit(RLIMIT_CPU, &limit);
}

// "" when `body` ran to its end within `seconds` and found nothing wrong; otherwise what
// went wrong: the text `body` gave back, or how the child ended.
inline std::string run_bounded(const std::function<std::string()>& body, int seconds) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        close(channel[0]);
        const std::string found = body();
        ssize_t written = write(channel[1], found.data(), found.size());
        (void)written;
        _exit(0);  // no exit handlers: the parent's leak check is the one that counts
    }
    close(channel[1]);
    std::string found;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wait_for{channel[0], POLLIN, 0};
        if (poll(&wait_for, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got <= 0) open = false;
        else found.append(buffer, static_cast<size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    if (open) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return "did not end within " + std::to_string(seconds) + " s";
    }
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return "ended with status " + std::to_string(WEXITSTATUS(status));
    return found;
}

}  // namespace ravlo_test
