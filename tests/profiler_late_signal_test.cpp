// The engine's sampling timer is process-wide: its signal can reach the process after
// sampling has stopped, on any thread. Such a signal must not end the process, nor reach
// this copy's handler once another library has put it back.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <lua.hpp>

#include "core/module.h"
#include "core/plugin.h"
#include "profiler/sampling.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Another library's handler: it counts, and the count is the child's exit code.
volatile std::sig_atomic_t s_other_library_signals = 0;
void other_library_handler(int) { s_other_library_signals = s_other_library_signals + 1; }

struct sampling {
    const char* name;
    void (*start)(module& m);
    void (*stop)(module& m);
};

void run_in(module& m, const char* code) {
    if (luaL_dostring(m.state(), code) != 0) std::_Exit(3);
}

const sampling profiler_window{"profiler_window", start_profiling, stop_profiling};
const sampling script_profile{
    "script_profile",
    [](module& m) { run_in(m, "require('jit.profile').start('li1', function() end)"); },
    [](module& m) { run_in(m, "require('jit.profile').stop()"); },
};

// How the disposition of SIGPROF comes and goes around this copy's sampling.
enum class around {
    nothing,                 // the default, put back by the engine's stop
    another_engine_put_ours_back,  // another engine starts and stops while this one samples
    another_library_handles_it,    // another library's handler was there before
};

struct late_case {
    const char* name;
    const sampling* how;
    around what;
    int exit_code;
};

void install(void (*handler)(int), struct sigaction* old) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPROF, &action, old);
}

// Google Test starts the child with the signal ignored (it ignores it around its fork, and
// that outlives exec); a host process starts with the default.
[[noreturn]] void signal_after_sampling_stopped(const late_case& c) {
    std::signal(SIGPROF, SIG_DFL);
    if (c.what == around::another_library_handles_it) install(other_library_handler, nullptr);
    ravlo_test::plugin_fixture plane{{{"a", "x = 0 for i = 1, 1e5 do x = x + i end"}}};
    plane.start();
    module& m = *g_modules.at(0);
    c.how->start(m);
    struct sigaction ours = {};
    // The other engine saves the handler it finds at its start and puts it back at its stop.
    if (c.what == around::another_engine_put_ours_back) install(other_library_handler, &ours);
    c.how->stop(m);
    if (c.what == around::another_engine_put_ours_back) sigaction(SIGPROF, &ours, nullptr);
    std::raise(SIGPROF);
    std::_Exit(10 + s_other_library_signals);
}

class LateProfilingSignal : public testing::TestWithParam<late_case> {};

// In a process of its own, started afresh (Mesa's threads would not survive a bare fork).
TEST_P(LateProfilingSignal, LeavesTheProcessRunning) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(signal_after_sampling_stopped(GetParam()), testing::ExitedWithCode(GetParam().exit_code), "");
    GTEST_FLAG_SET(death_test_style, style);
}

// Exit code 10: the signal was ignored; 11: another library's handler got it.
INSTANTIATE_TEST_SUITE_P(
    profiling, LateProfilingSignal,
    testing::Values(late_case{"after_sampling_stopped", &profiler_window, around::nothing, 10},
                    late_case{"after_another_engine_put_this_handler_back", &profiler_window,
                              around::another_engine_put_ours_back, 10},
                    late_case{"after_a_scripts_profile_and_another_engine", &script_profile,
                              around::another_engine_put_ours_back, 10},
                    late_case{"with_another_librarys_handler", &profiler_window, around::another_library_handles_it,
                              11}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
