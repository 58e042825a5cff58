// Closing states runs script code: finalizers (newproxy, ffi.gc) that work commands, write
// datarefs and create timers of their own module and of others. At a reload and at the stop,
// none of it may reach a module that is going away, and nothing of a closed module survives.
#include <gtest/gtest.h>

#include <ostream>

#include "core/plugin.h"
#include "hostapi/timers.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;

// Module `me` publishes a command, a number and an array, each calling back into it, and keeps
// a value whose finalizer, run while its state closes, uses all of them and the other's too.
std::string module_code(const std::string& me, const std::string& other, const std::string& finalizer) {
    return "local me, other = '" + me + "', '" + other + R"('
local ffi = require("ffi")
RavloReplaceCommand(RavloCreateCommand("t/" .. me .. "/cmd", ""), function(phase)
    if phase == 0 then print("handler " .. me .. " ran") end
end)
RavloCreateDataRef("t/" .. me .. "/arr", "array[4]", "yes", function() print("notifier " .. me .. " ran") end)
RavloCreateDataRef("t/" .. me .. "/num", "number", "yes", function() print("notifier " .. me .. " ran") end)

local function at_close()
    for _, name in ipairs({me, other}) do
        local cmd = RavloFindCommand("t/" .. name .. "/cmd")
        if cmd then RavloCommandOnce(cmd) end
        local element = RavloFindDataRef("t/" .. name .. "/arr[1]")
        RavloSetNumber(element, RavloGetNumber(element) + 7)
        RavloSetArray(element, 2, 5)
        local number = RavloFindDataRef("t/" .. name .. "/num")
        RavloSetNumber(number, RavloGetNumber(number) + 1)
    end
    print("finalizer " .. me .. " done")
    -- Refused: no callback is made while the module goes away.
    local late = RavloCreateTimer(function() print("late timer " .. me .. " ran") end)
    RavloRunTimer(late, 0, 0)
end
)" + finalizer;
}

struct teardown_case {
    const char* label;
    const char* finalizer;  // Lua that keeps `at_close` as a finalizer until the state closes
    bool reload;            // else the plug-in stops
};

const teardown_case teardown_cases[] = {
    {"newproxy_reload", "keep = newproxy(true) getmetatable(keep).__gc = at_close", true},
    {"newproxy_stop", "keep = newproxy(true) getmetatable(keep).__gc = at_close", false},
    {"ffi_gc_reload", "keep = ffi.gc(ffi.new('int[1]'), at_close)", true},
    {"ffi_gc_stop", "keep = ffi.gc(ffi.new('int[1]'), at_close)", false},
};

void PrintTo(const teardown_case& c, std::ostream* out) { *out << c.label; }

class Teardown : public testing::TestWithParam<teardown_case> {};

TEST_P(Teardown, FinalizersReachNoModuleThatIsGoingAway) {
    const teardown_case& c = GetParam();
    plugin_fixture plane{{{"a", module_code("a", "b", c.finalizer)}, {"b", module_code("b", "a", c.finalizer)}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(2);
    plane.clear_log();

    if (c.reload) {
        ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
        plane.run_frames(3);  // the timers made while closing must not fire
    } else {
        plane.stop();
    }
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "finalizer a done"), 1u) << log;
    EXPECT_EQ(count_of(log, "finalizer b done"), 1u) << log;
    EXPECT_EQ(count_of(log, "is going away; no callback is made."), 2u) << log;
    for (const char* never : {"handler a ran", "handler b ran", "notifier a ran", "notifier b ran", "late timer"})
        EXPECT_EQ(log.find(never), std::string::npos) << never << "\n" << log;
    if (c.reload) {
        // The new modules work: their own command reaches their own handler.
        plane.clear_log();
        ASSERT_TRUE(skv_host::command_once("t/a/cmd"));
        EXPECT_EQ(count_of(plane.log(), "handler a ran"), 1u) << plane.log();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Teardown, testing::ValuesIn(teardown_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A script that keeps creating timers from a finalizer of a finalizer: whatever the closing
// state registers is gone with it.
TEST(TeardownTimers, NoTimerOfAClosedStateRemains) {
    plugin_fixture plane{{{"a", R"(
        local function again()
            RavloRunTimer(RavloCreateTimer(function() print("late timer ran") end), 0, 0)
            local next = newproxy(true)
            getmetatable(next).__gc = again
        end
        again()
    )"}}};
    plane.start();
    plane.begin_flight();
    plane.stop();
    EXPECT_EQ(g_timer_list, nullptr);
}

}  // namespace
