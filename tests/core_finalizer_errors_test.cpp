// Finalizers that raise, run by collections that happen anywhere: inside script calls, in the
// core's own work between them, while states close. No error may escape into the host, a
// bystander module keeps working, and the log stays readable.
#include <gtest/gtest.h>

#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;

// Every collection finds a few dead values whose finalizers raise.
const char* const littering_module = R"(
local function broke() error("finalizer broke") end
local function litter()
    for i = 1, 20 do
        local p = newproxy(true)
        getmetatable(p).__gc = broke
    end
    local t = {}
    for i = 1, 200 do t[i] = {i} end
end
collectgarbage("setpause", 100)
collectgarbage("setstepmul", 400)
function before_physics() litter() end
function after_physics() litter() end
function flight_start() litter() end
RavloRunTimer(RavloCreateTimer(litter), 0, 0)
RavloReplaceCommand(RavloCreateCommand("t/litter", ""), litter)
RavloCreateDataRef("t/litter", "number", "yes", litter)
litter()
)";

TEST(FinalizerErrors, NeverReachTheHost) {
    plugin_fixture plane{{{"a", littering_module},
                          {"b", "function after_physics() frames = (frames or 0) + 1 "
                                "if frames % 100 == 0 then print('bystander at', frames) end end"}}};
    plane.start();
    plane.begin_flight();
    for (int i = 0; i < 300; ++i) {
        plane.run_frames(1);
        skv_host::command_once("t/litter");
        skv_host::write_number("t/litter", i);
    }
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    plane.run_frames(5);
    plane.stop();

    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "bystander at"), 3u) << log.substr(0, 3000);
    // Repeats are counted rather than written out again.
    EXPECT_LT(count_of(log, "traceback: "), 400u) << log.substr(0, 3000);
    EXPECT_LT(log.size(), 1000000u);
}

}  // namespace
