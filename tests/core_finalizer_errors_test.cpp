// Finalizers that raise, run by collections that happen anywhere: inside script calls, in the
// core's own work between them, while states close. No error may escape into the host, a
// bystander module keeps working, and the log stays readable.
#include <gtest/gtest.h>

#include <string>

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

// Module a's finalizer fails at every frame's collection, and once more as its state closes;
// module b's three only as its state closes.
const char* const failing_in_frames = R"(
local function gc_fails() error("finalizer broke") end
keep = newproxy(true)
getmetatable(keep).__gc = gc_fails
function after_physics()
    getmetatable(newproxy(true)).__gc = gc_fails
    collectgarbage()
end
)";
const char* const failing_at_close = R"(
keep = {}
for i = 1, 3 do
    keep[i] = newproxy(true)
    getmetatable(keep[i]).__gc = function() error("closing broke") end
end
)";

const std::string a_entry =
    "I/LUA: ERROR in finalizer of scripts/a/a.lua: [string \"scripts/a/a.lua\"]:2: finalizer broke\n";
const std::string b_entry =
    "I/LUA: ERROR in finalizer of scripts/b/b.lua: [string \"scripts/b/b.lua\"]:5: closing broke\n";

std::string counted(const char* module, const char* where, int times) {
    return std::string("ERROR in finalizer of scripts/") + module + "/" + module + ".lua: " + std::to_string(times) +
           " more errors followed, the latest '[string \"scripts/" + module + "/" + module + ".lua\"]:" + where +
           "'\n";
}

TEST(FinalizerErrors, GoToTheHostLogUnderTheirModuleOnceThenCounted) {
    testing::internal::CaptureStderr();
    plugin_fixture plane{{{"a", failing_in_frames}, {"b", failing_at_close}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(20);
    std::string log = plane.log();
    EXPECT_EQ(count_of(log, a_entry), 1u) << log;
    // Raised inside the script's own collection, it reached the event's traceback handler too:
    // still one entry.
    EXPECT_EQ(count_of(log, "I/LUA: traceback:"), 0u) << log;
    EXPECT_EQ(count_of(log, counted("a", "2: finalizer broke", 10)), 1u) << log;
    EXPECT_EQ(count_of(log, "closing broke"), 0u) << log;

    // Reloaded: the states close, the new ones begin afresh.
    plane.clear_log();
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    log = plane.log();
    EXPECT_EQ(count_of(log, counted("a", "2: finalizer broke", 20)), 1u) << log;
    EXPECT_EQ(count_of(log, "finalizer broke\n"), 0u) << log;
    EXPECT_EQ(count_of(log, b_entry), 1u) << log;
    EXPECT_EQ(count_of(log, counted("b", "5: closing broke", 2)), 1u) << log;

    plane.clear_log();
    plane.stop();
    log = plane.log();
    EXPECT_EQ(count_of(log, a_entry), 1u) << log;
    EXPECT_EQ(count_of(log, " followed"), 1u) << log;
    EXPECT_EQ(count_of(log, b_entry), 1u) << log;
    EXPECT_EQ(count_of(log, counted("b", "5: closing broke", 2)), 1u) << log;

    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(errors, "ERROR in finalizer"), 0u) << errors;
}

// A finalizer whose text changes at every collection, with no position in it, under the
// script's own collectgarbage() in every frame: a few entries and a count, the log small.
TEST(FinalizerErrors, WithAChangingTextAtOnePlaceAreAFewEntriesAndACount) {
    testing::internal::CaptureStderr();
    plugin_fixture plane{{{"a", "local n = 0\n"
                                "local function gc_fails() n = n + 1 error('gc broke at collection ' .. n, 0) end\n"
                                "function after_physics()\n"
                                "    getmetatable(newproxy(true)).__gc = gc_fails\n"
                                "    collectgarbage()\n"
                                "end\n"}}};
    plane.start();
    plane.begin_flight();
    plane.clear_log();
    plane.run_frames(600);
    plane.stop();
    const std::string errors = testing::internal::GetCapturedStderr();

    const std::string log = plane.log();
    const std::string head = "I/LUA: ERROR in finalizer of scripts/a/a.lua: ";
    EXPECT_EQ(count_of(log, head + "gc broke at collection "), 5u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, head + "gc broke at collection 5\n"), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "I/LUA: traceback:"), 0u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, head + "595 more errors followed on line 2 of '[string \"scripts/a/a.lua\"]', the latest "
                                   "'gc broke at collection 600'\n"),
              1u)
        << log;
    EXPECT_LT(ravlo_test::split_lines(log).size(), 80u) << log;
    EXPECT_LT(log.size(), 10000u) << log;
    EXPECT_EQ(count_of(errors, "gc broke"), 0u) << errors;
}

}  // namespace
