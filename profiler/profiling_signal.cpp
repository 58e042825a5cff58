#include "profiler/profiling_signal.h"

#if !defined(_WIN32)
#include <signal.h>

#include <atomic>
#endif

namespace {
const void* s_owner = nullptr;

#if !defined(_WIN32)
using signal_handler = void (*)(int);

static_assert(std::atomic<bool>::is_always_lock_free);
static_assert(std::atomic<signal_handler>::is_always_lock_free);
// Read by the signal handler on whatever thread the signal reaches.
std::atomic<bool> s_profiling{false};
std::atomic<signal_handler> s_engine_handler{nullptr};

void guarded_profiling_signal(int signal) {
    if (!s_profiling.load(std::memory_order_relaxed)) return;
    const signal_handler engine = s_engine_handler.load(std::memory_order_relaxed);
    if (engine != nullptr) engine(signal);
}

// The engine installs a plain handler; the same flags and mask go with the wrapper.
void wrap_engine_handler() {
    struct sigaction current = {};
    if (sigaction(SIGPROF, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0) return;
    const signal_handler installed = current.sa_handler;
    if (installed == SIG_DFL || installed == SIG_IGN || installed == guarded_profiling_signal) return;
    s_engine_handler.store(installed, std::memory_order_relaxed);
    current.sa_handler = guarded_profiling_signal;
    sigaction(SIGPROF, &current, nullptr);
}
#endif
}  // namespace

void ignore_late_profiling_signals() {
#if !defined(_WIN32)
    struct sigaction current = {};
    if (sigaction(SIGPROF, nullptr, &current) != 0) return;
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
    // Ignored rather than caught: an ignored signal interrupts no other thread's system call.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPROF, &ignore, nullptr);
#endif
}

void profiling_started(const void* owner) {
    if (s_owner != nullptr && s_owner != owner) return;  // the engine refused: another state profiles
    s_owner = owner;
#if !defined(_WIN32)
    s_profiling.store(true, std::memory_order_relaxed);
    wrap_engine_handler();
#endif
}

void profiling_stopping(const void* owner) {
    if (owner != s_owner) return;  // the engine ignores a stop from a state that does not profile
    s_owner = nullptr;
#if !defined(_WIN32)
    s_profiling.store(false, std::memory_order_relaxed);
#endif
}
