// Host messages and frames as script events.
#include <gtest/gtest.h>

#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;
using lines = std::vector<std::string>;

// Two empty modules under the recording init, which records each event as "module:event" in the
// order the modules receive it.
class Events : public testing::Test {
protected:
    Events() : plane{{{"a", ""}, {"b", ""}}} { plane.write("init.lua", plane.recording_init()); }
    plugin_fixture plane;
};

// Each event reaches a and then b; a single frame gives before_physics and then after_physics; the
// unload clears `g_aircraft_loaded`.
TEST_F(Events, DefaultFlight) {
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    plane.send(SKV_MSG_PLANE_UNLOADED);
    EXPECT_EQ(plane.events(), (lines{"a:aircraft_load", "b:aircraft_load", "a:flight_start", "b:flight_start",
                                     "a:before_physics", "b:before_physics", "a:after_physics",
                                     "b:after_physics", "a:aircraft_unload", "b:aircraft_unload"}));
    EXPECT_FALSE(g_aircraft_loaded);
}

// Once a flight has begun, another airport load only sends flight_start, with no second
// aircraft_load.
TEST_F(Events, SecondAirportOnlyStartsAFlight) {
    plane.start();
    plane.begin_flight();
    plane.send(SKV_MSG_AIRPORT_LOADED);
    EXPECT_EQ(plane.events(), (lines{"a:aircraft_load", "b:aircraft_load", "a:flight_start", "b:flight_start",
                                     "a:flight_start", "b:flight_start"}));
}

// With the flag set, the airport load unloads the modules, builds new ones, loads them and starts
// the flight, then clears the flag.
TEST_F(Events, ReloadOnFlightChangeRebuildsTheModules) {
    plane.start();
    plane.begin_flight();
    const module* old_first = g_modules[0].get();
    plane.clear_events();
    g_reload_on_flight_change = true;
    plane.send(SKV_MSG_AIRPORT_LOADED);

    EXPECT_EQ(plane.events(), (lines{"a:aircraft_unload", "b:aircraft_unload", "a:aircraft_load",
                                     "b:aircraft_load", "a:flight_start", "b:flight_start"}));
    EXPECT_NE(g_modules[0].get(), old_first);
    EXPECT_FALSE(g_reload_on_flight_change);
    EXPECT_TRUE(g_aircraft_loaded);
}

// The new module's flight_start calls the function again, so the flag is set once more after the
// reload.
TEST_F(Events, ScriptAsksForReloadOnFlightChange) {
    plane.add_script("a", "function flight_start() RavloReloadOnFlightChange() end");
    plane.start();
    plane.begin_flight();
    EXPECT_TRUE(g_reload_on_flight_change);
    plane.clear_events();
    plane.send(SKV_MSG_AIRPORT_LOADED);
    EXPECT_EQ(plane.events().front(), "a:aircraft_unload");
    EXPECT_TRUE(g_reload_on_flight_change);  // the new module asked again
}

// `replay` and `period` set the host's state for both frames; `expected` lists every event those
// frames send.
struct frame_case {
    const char* label;
    bool replay;
    float period;
    lines expected;
};

// Makes GoogleTest name the parameter by its label in its output.
void PrintTo(const frame_case& c, std::ostream* out) { *out << c.label; }

class Frames : public testing::TestWithParam<frame_case> {};

TEST_P(Frames, SendThePhysicsEvents) {
    const frame_case& c = GetParam();
    plugin_fixture plane{{{"a", R"(
        local timer = RavloCreateTimer(function() fired = (fired or 0) + 1 end)
        RavloRunTimer(timer, 0, 0.001)
    )"}}};
    plane.write("init.lua", plane.recording_init());
    plane.start();
    plane.begin_flight();
    plane.clear_events();
    skv_host::set_replay(c.replay);
    skv_host::set_frame_period(c.period);
    plane.run_frames(2);
    EXPECT_EQ(plane.events(), c.expected);

    lua_State* L = g_modules[0]->state();
    lua_getglobal(L, "fired");
    EXPECT_GT(lua_tonumber(L, -1), 0) << "timers fire in every case";
    lua_pop(L, 1);
}

// Frames not in replay send both physics events, while replay frames send only after_replay, even
// with a period of 0; a period of 0 outside replay sends nothing.
const frame_case frame_cases[] = {
    {"flying", false, 1.0f / 60, {"a:before_physics", "a:after_physics", "a:before_physics", "a:after_physics"}},
    {"replay", true, 1.0f / 60, {"a:after_replay", "a:after_replay"}},
    {"replay_paused", true, 0.0f, {"a:after_replay", "a:after_replay"}},
    {"paused", false, 0.0f, {}},
};

INSTANTIATE_TEST_SUITE_P(States, Frames, testing::ValuesIn(frame_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// A plane-loaded message with a non-null parameter leaves the flag alone, while one with null
// clears it and sends no event; an unknown message number is ignored.
TEST_F(Events, CrashAndOtherAircraft) {
    plane.start();
    plane.begin_flight();
    plane.clear_events();
    plane.send(SKV_MSG_PLANE_CRASHED);
    plane.send(SKV_MSG_PLANE_LOADED, reinterpret_cast<void*>(1));  // not the user's aircraft
    EXPECT_TRUE(g_aircraft_loaded);
    plane.send(SKV_MSG_PLANE_LOADED, nullptr);
    EXPECT_FALSE(g_aircraft_loaded);
    plane.send(SKV_MSG_PLANE_UNLOADED);  // no longer marked loaded: nothing to send
    plane.send(12345);
    EXPECT_EQ(plane.events(), (lines{"a:flight_crash", "b:flight_crash"}));
}

// Coming from sender 7, the airport message neither marks the aircraft loaded nor sends an event.
TEST_F(Events, MessagesFromOtherPluginsAreIgnored) {
    plane.start();
    SKVPluginReceiveMessage(7, SKV_MSG_AIRPORT_LOADED, nullptr);
    EXPECT_FALSE(g_aircraft_loaded);
    EXPECT_EQ(plane.events(), lines{});
}

// The first frame records SIM_PERIOD as 0.25, and the replay frame records IN_REPLAY as 1 through
// after_replay alone; `seen[3]` stays nil because only two events ran.
TEST_F(Events, CallbackVariablesAreFreshForEveryEvent) {
    plane.add_script("a", R"(
        seen = {}
        function before_physics() seen[#seen + 1] = SIM_PERIOD end
        function after_replay() seen[#seen + 1] = IN_REPLAY end
    )");
    plane.start();
    plane.begin_flight();
    skv_host::set_frame_period(0.25f);
    plane.run_frames(1);
    skv_host::set_replay(true);
    plane.run_frames(1);

    lua_State* L = g_modules[0]->state();
    ASSERT_EQ(luaL_dostring(L, "return seen[1], seen[2], seen[3]"), 0);
    EXPECT_EQ(lua_tonumber(L, -3), 0.25);
    EXPECT_EQ(lua_tonumber(L, -2), 1);  // IN_REPLAY in replay
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 3);
}

// a's failing flight_start is logged with its traceback, yet the frame still runs to b's
// after_physics.
TEST_F(Events, ErrorInAnEventReachesNoFurther) {
    plane.add_script("a", "function flight_start() error('bad handler') end");
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);
    EXPECT_NE(plane.log().find("traceback: [string \"scripts/a/a.lua\"]:1: bad handler"), std::string::npos)
        << plane.log();
    EXPECT_EQ(plane.events().back(), "b:after_physics");
}

}  // namespace
