// A module may run the engine's profiler itself, through require("jit.profile"). The engine
// runs the script's callback in a protected call of its own and ends the process when it
// fails: through the plug-in the callback's errors are logged and counted as any callback's.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;

// Samples until its callback has failed a few times; the bound on the clock only keeps a
// broken engine from holding the test.
constexpr const char* sampling_module = R"lua(
local profile = require("jit.profile")
local failures = 0
profile.start("li1", function(thread, samples, vmstate)
    failures = failures + 1
    error("the sampler broke")
end)
local x, started = 0, os.clock()
while failures < 3 and os.clock() - started < 10 do x = x + 1 end
profile.stop()
print("sampled, failures: " .. failures)
function aircraft_unload() print("sampler still here") end
)lua";

constexpr const char* other_module = R"lua(
local frames = 0
function after_physics() frames = frames + 1 end
function aircraft_unload() print("other frames: " .. frames) end
)lua";

TEST(ScriptProfiler, ErrorsOfItsCallbackAreLoggedAndTheModulesGoOn) {
    const auto run = ravlo_test::fly_scenario({{"sampler", sampling_module}, {"other", other_module}},
                                              "message 102 0\nmessage 103\nframes 5\nmessage 106\n");
    ASSERT_EQ(run.exit_code, 0) << run.output << run.log;
    EXPECT_EQ(run.output.find("PANIC"), std::string::npos) << run.output;
    // The first in full, with its traceback; the others counted.
    EXPECT_EQ(count_of(run.log, "the sampler broke\nstack traceback:"), 1u) << run.log;
    EXPECT_NE(run.log.find(" more errors followed, the latest"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("sampled, failures: 3"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("sampler still here"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("other frames: 5"), std::string::npos) << run.log;
}

}  // namespace
