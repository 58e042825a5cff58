// Timers: scheduling, one firing per pass, and their Lua functions, driven by the plug-in's
// flight loop in the stand-in host.
#include <gtest/gtest.h>

#include "core/plugin.h"
#include "hostapi/timers.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

std::vector<ravlo_test::script> one_module(const std::string& code) { return {{"a", code}}; }

using ravlo_test::count_of;
using ravlo_test::global_number;
using ravlo_test::global_text;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// `note(name)` makes a timer function that appends its name to `fired`.
const char* const timer_script = R"(
fired = ""
count = 0
function note(name) return function() fired = fired .. name .. " " end end
function counter() count = count + 1 end
function before_physics() before_physics_calls = (before_physics_calls or 0) + 1 end
)";

class Timers : public testing::Test {
protected:
    Timers() : plane(one_module(timer_script)) {
        plane.start();
        skv_host::set_frame_period(0);
    }
    // One frame that moves the clock by the given seconds; a pass runs in every frame.
    static void advance(float seconds) {
        skv_host::set_frame_period(seconds);
        skv_host::run_frame();
    }
    static void lua(const std::string& code) { ASSERT_EQ(run_lua(code), "") << code; }
    static bool scheduled(const char* timer) {
        lua(std::string("result = RavloIsTimerScheduled(") + timer + ")");
        EXPECT_EQ(global_text("result"), "<boolean>");
        return run_lua("assert(result)").empty();
    }
    static double remaining(const char* timer) {
        lua(std::string("result = RavloGetTimerRemaining(") + timer + ")");
        return global_number("result");
    }

    plugin_fixture plane;
};

// Away from clock 0: there a one-shot wrongly moved on by its period of -1 would land on -1,
// the mark of a timer not scheduled, and look stopped.
TEST_F(Timers, OneShotFiresOnceAtTheNextPass) {
    advance(10);
    lua("t = RavloCreateTimer(note('t')) RavloRunTimer(t, 0, -1)");
    EXPECT_TRUE(scheduled("t"));
    advance(0);
    advance(1);
    EXPECT_EQ(global_text("fired"), "t ");
    EXPECT_FALSE(scheduled("t"));
    EXPECT_EQ(remaining("t"), -1);
}

TEST_F(Timers, LateRepeatingTimerFiresOncePerPassUntilCaughtUp) {
    lua("t = RavloCreateTimer(counter) RavloRunTimer(t, 1, 1)");  // due at 1, 2, 3, ...
    struct step {
        float seconds;  // the clock moves by this much before the pass
        int count;      // firings so far
    };
    const step steps[] = {
        {0.5f, 0},                                   // 0.5: not yet due
        {4.0f, 1},                                   // 4.5: 3.5 s late, fires for 1
        {0.0f, 2}, {0.0f, 3}, {0.0f, 4},             // one each for 2, 3 and 4
        {0.0f, 4},                                   // 5 is still ahead
        {0.5f, 5}, {0.5f, 5}, {0.5f, 6}, {1.0f, 7},  // back to once per second
    };
    for (const step& each : steps) {
        advance(each.seconds);
        EXPECT_EQ(global_number("count"), each.count) << "at " << skv_host::now();
    }
}

TEST_F(Timers, DelayMinusOneUnschedulesAndStoresThePeriod) {
    lua("t = RavloCreateTimer(counter) RavloRunTimer(t, 5, 2) RavloRunTimer(t, -1, 7)");
    EXPECT_FALSE(scheduled("t"));
    ASSERT_NE(g_timer_list, nullptr);
    EXPECT_EQ(g_timer_list->period, 7);
    EXPECT_EQ(g_timer_list->next_fire, -1);
    advance(10);
    EXPECT_EQ(global_number("count"), 0);
}

TEST_F(Timers, RemainingFallsWithTheClock) {
    lua("t = RavloCreateTimer(counter) RavloRunTimer(t, 10, -1)");
    EXPECT_EQ(remaining("t"), 10);
    advance(2.5f);
    EXPECT_EQ(remaining("t"), 7.5);
    // Due but not yet fired: a negative delay makes the timer due at once.
    lua("RavloRunTimer(t, -0.5, -1)");
    EXPECT_TRUE(scheduled("t"));
    EXPECT_EQ(remaining("t"), -0.5);
    advance(0);
    EXPECT_EQ(global_number("count"), 1);
}

TEST_F(Timers, CreateTimerTakesItsFunctionFromTheLastArgument) {
    struct create_case {
        const char* call;
        int results;
    };
    const create_case cases[] = {
        {"RavloCreateTimer(nil)", 0},
        {"RavloCreateTimer()", 0},
        {"RavloCreateTimer(counter, nil)", 0},
        {"RavloCreateTimer(counter)", 1},
        {"RavloCreateTimer(1, counter)", 1},
    };
    for (const create_case& each : cases) {
        lua(std::string("results = select('#', ") + each.call + ")");
        EXPECT_EQ(global_number("results"), each.results) << each.call;
    }
    lua("t = RavloCreateTimer(counter)");
    EXPECT_FALSE(scheduled("t"));
    EXPECT_NE(run_lua("RavloCreateTimer(false)").find("function expected, got boolean"), std::string::npos);
}

TEST_F(Timers, TimersDueInOnePassFireNewestFirst) {
    lua("a = RavloCreateTimer(note('a')) b = RavloCreateTimer(note('b'))"
        "RavloRunTimer(a, 0, -1) RavloRunTimer(b, 0, -1)");
    advance(0);
    EXPECT_EQ(global_text("fired"), "b a ");
}

// What a timer's function does to its own timer, and what the pass then makes of it.
struct self_case {
    const char* label;
    const char* setup;  // makes `t`, whose function calls `again`
    bool scheduled;
    double remaining;
};

const self_case self_cases[] = {
    // A one-shot that re-runs itself with period -1 is stopped by the pass.
    {"OneShotRerunOnce", "RavloRunTimer(t, 0, -1) function again() RavloRunTimer(t, 1, -1) end", false, -1},
    // With a period, the pass adds it to the time the re-run set: 1 + 2.
    {"OneShotRerunRepeating", "RavloRunTimer(t, 0, -1) function again() RavloRunTimer(t, 1, 2) end", true, 3},
    // A repeating timer that stops itself stays stopped.
    {"RepeatingStopsItself", "RavloRunTimer(t, 0, 1) function again() RavloRunTimer(t, -1, 1) end", false, -1},
};

void PrintTo(const self_case& c, std::ostream* out) { *out << c.label; }

class TimerCallingItself : public Timers, public testing::WithParamInterface<self_case> {};

TEST_P(TimerCallingItself, ThePassReadsTheTimerAfterTheCall) {
    lua("t = RavloCreateTimer(function() counter() again() end)");
    lua(GetParam().setup);
    advance(0);
    EXPECT_EQ(global_number("count"), 1);
    EXPECT_EQ(scheduled("t"), GetParam().scheduled);
    EXPECT_EQ(remaining("t"), GetParam().remaining);
    for (int i = 0; i < 7; ++i) advance(0.5f);  // to 3.5 s
    EXPECT_EQ(global_number("count"), GetParam().scheduled ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerCallingItself, testing::ValuesIn(self_cases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Timers, FireInReplayAndWhileThePeriodIsZero) {
    lua("t = RavloCreateTimer(counter) RavloRunTimer(t, 0, 0)");  // period 0: due in every pass
    skv_host::set_replay(true);
    advance(1);
    skv_host::set_replay(false);
    advance(0);
    EXPECT_EQ(global_number("count"), 2);
    EXPECT_EQ(global_text("before_physics_calls"), "<nil>");  // neither frame reached the scripts
}

TEST_F(Timers, AnErrorIsLoggedAsTextAndThePassGoesOn) {
    lua("old = RavloCreateTimer(counter) RavloRunTimer(old, 0, -1)"
        "bad = RavloCreateTimer(function() error('%s%n') end) RavloRunTimer(bad, 0, 1)");
    plane.clear_log();
    advance(0);
    EXPECT_EQ(global_number("count"), 1);
    EXPECT_NE(plane.log().find("traceback: test:1: %s%n"), std::string::npos) << plane.log();
    EXPECT_TRUE(scheduled("bad"));  // rescheduled as usual
}

TEST(TimerRegistry, RefusesASecondTimerForTheSameFunctionAndReference) {
    plugin_fixture plane(one_module(""));
    plane.start();
    int reference = 0;
    timer_fn fn = [](void*) {};
    ASSERT_NE(timer_create(nullptr, fn, &reference), nullptr);
    plane.clear_log();
    EXPECT_EQ(timer_create(nullptr, fn, &reference), nullptr);
    EXPECT_EQ(ravlo_test::without_times(plane.log()), "T I/LUA: ERROR: timer already exists.");
    EXPECT_NE(timer_create(nullptr, fn, nullptr), nullptr);
}

TEST(TimerRegistry, AReloadAskedForByATimerWaitsUntilThePassIsOver) {
    // The newest timer asks; the older one still fires in the same pass, from a registry
    // that a reload run at once would have freed.
    plugin_fixture plane(one_module(R"(
        local older = RavloCreateTimer(function() print("older fired") end)
        RavloRunTimer(older, 0, -1)
        local asker = RavloCreateTimer(function()
            RavloCommandOnce(RavloFindCommand("tarnel/ravlo/reload_all_scripts"))
        end)
        RavloRunTimer(asker, 0, -1)
    )"));
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "older fired"), 1u);
    EXPECT_EQ(count_of(log, "Running scripts/a/a.lua"), 2u);
    EXPECT_LT(log.find("older fired"), log.rfind("Running scripts/a/a.lua"));
}

TEST(TimerRegistry, ManyReloadsLeaveOnlyTheNewestModulesTimers) {
    // 300 callback records fill more than one of the module's blocks. LeakSanitizer checks
    // at exit that nothing of the 200 dropped modules stays behind.
    plugin_fixture plane(one_module(R"(
        for i = 1, 300 do
            RavloRunTimer(RavloCreateTimer(function() fired = (fired or 0) + 1 end), 0, 1)
        end
    )"));
    plane.start();
    plane.begin_flight();
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(skv_host::command_once("tarnel/ravlo/reload_all_scripts"));
        if (i % 50 == 0) plane.run_frames(1);
    }
    int timers = 0;
    for (const timer_entry* e = g_timer_list; e != nullptr; e = e->next) ++timers;
    EXPECT_EQ(timers, 300);
    plane.run_frames(1);
    EXPECT_EQ(global_number("fired"), 300);
}

}  // namespace
