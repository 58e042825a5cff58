// Reloading all scripts: from the menu, from the command, and asked for by script code.
#include <gtest/gtest.h>

#include <ostream>

#include "core/module.h"
#include "core/plugin.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;
using lines = std::vector<std::string>;

const char* const reload_command = "tarnel/ravlo/reload_all_scripts";

struct reload_path {
    const char* label;
    bool (*trigger)();
};

void PrintTo(const reload_path& c, std::ostream* out) { *out << c.label; }

const reload_path reload_paths[] = {
    {"menu", [] { return skv_host::click_menu("Plugins/Plane/Reload Scripts"); }},
    {"command", [] { return skv_host::command_once(reload_command); }},
};

class Reload : public testing::TestWithParam<reload_path> {
protected:
    Reload() : plane{{{"a", ""}}} { plane.write("init.lua", plane.recording_init()); }
    plugin_fixture plane;
};

TEST_P(Reload, RebuildsTheModulesAndReplaysTheAirport) {
    plane.start();
    plane.begin_flight();
    plane.clear_events();
    g_reload_on_flight_change = true;
    ASSERT_TRUE(GetParam().trigger());

    EXPECT_EQ(plane.events(), (lines{"a:aircraft_unload", "a:aircraft_load", "a:flight_start"}));
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
    EXPECT_FALSE(g_reload_on_flight_change);
    EXPECT_TRUE(g_aircraft_loaded);
}

TEST_P(Reload, DoesNothingWithoutALoadedAircraft) {
    plane.start();
    ASSERT_TRUE(GetParam().trigger());
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 1u);
    EXPECT_EQ(plane.events(), lines{});
}

INSTANTIATE_TEST_SUITE_P(Paths, Reload, testing::ValuesIn(reload_paths),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ReloadCommand, OnlyTheBeginPhaseReloads) {
    plugin_fixture plane{{{"a", ""}}};
    plane.start();
    plane.begin_flight();
    for (int phase : {skvCommand_Continue, skvCommand_End})
        EXPECT_EQ(reload_command_handler(g_reload_command, phase, nullptr), 0);
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 1u);
    // The handler stops the command: the host's own action never runs.
    skv_host::clear_command_actions();
    ASSERT_TRUE(skv_host::command_once(reload_command));
    EXPECT_EQ(skv_host::command_actions(), lines{});
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
}

// Run at once, a reload asked for by script code would close the Lua state that is running.
// It waits for the next flight-loop call instead.
int reload_from_script(lua_State*) {
    SKVCommandOnce(g_reload_command);
    return 0;
}

TEST(ReloadCommand, AskedForByScriptCodeWaitsForTheNextFlightLoop) {
    plugin_fixture plane{{{"a", R"(
        function after_physics()
            if reload_now then reload_now() end
            after_reload_request = true
        end
    )"}}};
    plane.start();
    plane.begin_flight();
    lua_register(g_modules[0]->state(), "reload_now", reload_from_script);

    plane.run_frames(1);  // after_physics asks; the state that asked is still alive
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 1u);
    lua_State* L = g_modules[0]->state();
    lua_getglobal(L, "after_reload_request");
    EXPECT_TRUE(lua_toboolean(L, -1));
    lua_pop(L, 1);

    plane.run_frames(1);  // the next flight loop reloads before anything else
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
    EXPECT_TRUE(g_aircraft_loaded);  // message 103 was replayed
    plane.run_frames(1);
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
}

TEST(ReloadCommand, AskedForByATimerWaitsUntilTheTimerPassIsOver) {
    // Run from inside the timer pass, the reload would free the timer entry in use.
    plugin_fixture plane{{{"a", R"(
        function flight_start()
            local reload = RavloFindCommand("tarnel/ravlo/reload_all_scripts")
            local timer = RavloCreateTimer(function() RavloCommandOnce(reload) end)
            RavloRunTimer(timer, 0, -1)
        end
    )"}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(1);  // the timer asks in the first loop; the second loop reloads
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 2u);
    plane.run_frames(1);  // the new module's timer asks again, as the old one did
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 3u);
}

TEST(ReloadCommand, StopDropsAWaitingReload) {
    // Asked for before the stop, or by the unload that the stop itself sends.
    for (const char* event : {"flight_start", "aircraft_unload"}) {
        SCOPED_TRACE(event);
        plugin_fixture plane{{{"a", std::string("function ") + event + R"(()
                RavloCommandOnce(RavloFindCommand("tarnel/ravlo/reload_all_scripts"))
            end
        )"}}};
        plane.start();
        plane.begin_flight();  // the reload waits for a flight loop that never comes
        plane.stop();
        g_aircraft_loaded = true;  // were the reload still waiting, it would now run
        flight_loop_before(0, 0, 0, nullptr);
        EXPECT_TRUE(g_modules.empty());
        EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), 1u);
        g_aircraft_loaded = false;
    }
}

// A reload asked for while no aircraft is marked loaded is refused when asked, so it never
// starts a chain of reloads; one asked for while the aircraft is loaded runs once.
struct script_request_case {
    const char* label;
    const char* script;
    bool user_reload;  // the user reloads from the menu once the flight runs
    size_t runs;       // "Running" lines after a stretch of frames
};

const script_request_case script_request_cases[] = {
    {"from_aircraft_load", "function aircraft_load() reload_now() end", false, 1},
    {"from_the_main_chunk_during_a_reload", "if RavloFindCommand('tarnel/ravlo/reload_all_scripts') then reload_now() end",
     true, 2},
    {"from_aircraft_unload_during_a_reload", "function aircraft_unload() reload_now() end", true, 2},
    {"from_flight_start_runs_once", "function flight_start() reload_now() end", false, 2},
};

void PrintTo(const script_request_case& c, std::ostream* out) { *out << c.label; }

class ReloadAskedByScript : public testing::TestWithParam<script_request_case> {};

TEST_P(ReloadAskedByScript, RunsAtMostOnce) {
    const script_request_case& c = GetParam();
    plugin_fixture plane{{{"a", std::string(
                                    "local function reload_now()\n"
                                    "    RavloCommandOnce(RavloFindCommand('tarnel/ravlo/reload_all_scripts'))\n"
                                    "end\n") +
                                    c.script}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(2);
    if (c.user_reload) {
        ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    }
    plane.run_frames(10);
    EXPECT_EQ(count_of(plane.log(), "Running scripts/a/a.lua"), c.runs) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadAskedByScript, testing::ValuesIn(script_request_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// Module order, as the README tells authors: a command that a later module creates is missing
// from an earlier module's main chunk at the first load and there after a reload, since the
// host keeps it; "flight_start" finds it both times.
TEST(ModuleOrder, AnEarlierMainChunkFindsALaterModulesCommandOnlyAfterAReload) {
    plugin_fixture plane{{{"a_user", R"(
print("main chunk finds it:", RavloFindCommand("b/cmd") ~= nil)
function flight_start() print("flight_start finds it:", RavloFindCommand("b/cmd") ~= nil) end
)"},
                          {"b_owner", "RavloCreateCommand('b/cmd', 'made by b_owner')"}}};
    plane.start();
    plane.begin_flight();
    EXPECT_EQ(count_of(plane.log(), "main chunk finds it: false"), 1u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "flight_start finds it: true"), 1u) << plane.log();
    ASSERT_TRUE(skv_host::click_menu("Plugins/Plane/Reload Scripts"));
    EXPECT_EQ(count_of(plane.log(), "main chunk finds it: true"), 1u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "flight_start finds it: true"), 2u) << plane.log();
}
