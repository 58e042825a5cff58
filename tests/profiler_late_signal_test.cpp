// The engine's sampling timer is process-wide: its signal can reach the process after
// sampling has stopped, on any thread. Such a signal must not end the process.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "core/module.h"
#include "core/plugin.h"
#include "profiler/sampling.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Samples a module, stops, and then the signal comes. Google Test starts the child with the
// signal ignored (it ignores it around its fork, and that outlives exec); a host process
// starts with the default.
void signal_after_sampling_stopped() {
    std::signal(SIGPROF, SIG_DFL);
    ravlo_test::plugin_fixture plane{{{"a", "x = 0 for i = 1, 1e5 do x = x + i end"}}};
    plane.start();
    module& m = *g_modules.at(0);
    start_profiling(m);
    stop_profiling(m);
    std::raise(SIGPROF);
}

// In a process of its own, started afresh (Mesa's threads would not survive a bare fork):
// with the default disposition back, the signal would end it.
TEST(LateProfilingSignal, AfterSamplingStoppedLeavesTheProcessRunning) {
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            signal_after_sampling_stopped();
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
