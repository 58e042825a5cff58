// The example aircraft, flown by the built skyvard with ravlo.svp and its companion plug-in
// "Kestrel panel": what an aircraft author sees in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;

// The Kestrel folder in the source tree: run_skyvard flies the aircraft from it, and the demo test
// finds its demo.scenario there.
const fs::path kestrel_dir = fs::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel";

// Flies the Kestrel with the built ravlo.svp, and the built panel.svp or none.
ravlo_test::skyvard_run fly_kestrel(bool with_panel, const std::string& arguments = "") {
    // The ravlo plug-in is always loaded and the panel only when asked for; the run without it
    // expects a warning that kestrel/fuel/qty is used but not defined.
    std::vector<ravlo_test::built_plugin> plugins{{"ravlo", RAVLO_SVP_PATH}};
    if (with_panel) plugins.push_back({"panel", PANEL_SVP_PATH});
    return ravlo_test::run_skyvard(kestrel_dir, "Kestrel.model", arguments, plugins);
}

// The texts appear in the log in this order.
::testing::AssertionResult in_order(const std::string& log, const std::vector<std::string>& texts) {
    // Each search starts where the previous match ended, so the texts must appear in order without
    // overlapping. For example, with log "ab" and texts {"b", "a"}, "b" is found at 1, from
    // becomes 2, and "a" is no longer found.
    size_t from = 0;
    for (const std::string& text : texts) {
        const size_t at = log.find(text, from);
        if (at == std::string::npos) return ::testing::AssertionFailure() << "no \"" << text << "\" in its place";
        from = at + text.size();
    }
    return ::testing::AssertionSuccess();
}

// Any of these markers anywhere in the log fails the test, and the failure names the marker found.
void expect_no_errors(const std::string& log) {
    for (const char* error : {"E/LUA", "traceback:", "ERROR:"}) EXPECT_EQ(log.find(error), std::string::npos) << error;
}

struct story {
    const char* what;
    std::vector<std::string> lines;
};

TEST(ExampleAircraft, DefaultFlightShowsTheScriptsAtWork) {
    const auto run = fly_kestrel(true);
    ASSERT_EQ(run.exit_code, 0) << run.output;

    // Each story is checked on its own: its lines must appear in order, but different stories may
    // interleave in the log and may share a line, as welcome.lua's line does.
    const story stories[] = {
        {"every module runs",
         {"Running scripts/clock/clock.lua", "Running scripts/lights/lights.lua", "Running scripts/systems/systems.lua",
          "Running scripts/welcome/welcome.lua"}},
        {"RavloGetCode's helper formats an element read at the aircraft load",
         {"Running scripts/welcome/welcome.lua", "systems: reserve tank holds 40.0 kg"}},
        {"another plug-in's write fires the notifier",
         {"panel: pilot turns the dimmer to 50%", "systems: panel dimmer at 50%", "panel: pilot turns the dimmer to 80%",
          "systems: panel dimmer at 80%"}},
        {"the filter's verdicts and the main function's phases of a held command",
         {"panel: pilot holds the flap lever down", "systems: flaps locked at 110 kt", "systems: flaps unlocked at 100 kt",
          "systems: flaps moving down, lever held", "panel: pilot releases the flap lever",
          "systems: flaps stopped at 24%"}},
        {"the wrap runs around the panel's action",
         {"panel: pilot flips the landing light switch", "systems: landing light switch pressed",
          "panel: landing light on", "systems: landing light is on"}},
        {"the timer reads namespace names backed by datarefs",
         {"systems: at 2.00 s: fuel 158.8 kg, 100 kt, flaps 0%", "systems: at 4.00 s: fuel 157.6 kg, 80 kt, flaps 24%"}},
        {"the aircraft unloads", {"lights: off (unload)", "welcome: Kestrel unloaded"}},
    };
    // On failure the story's description and the whole log are printed.
    for (const story& each : stories) EXPECT_TRUE(in_order(run.log, each.lines)) << each.what << "\n" << run.log;
    expect_no_errors(run.log);
    // With the panel loaded, even a warning fails this run, unlike the run without the panel.
    EXPECT_EQ(run.log.find("WARNING:"), std::string::npos) << run.log;
}

TEST(ExampleAircraft, ScriptsCopeWithoutThePanel) {
    const auto run = fly_kestrel(false);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Without the panel the fuel dataref has no value, so the scripts print "--" where the figures
    // would stand.
    EXPECT_TRUE(in_order(run.log, {"WARNING: dataref kestrel/fuel/qty is used but not defined.",
                                   "systems: reserve tank holds --", "systems: at 2.00 s: fuel --, --, flaps 0%"}))
        << run.log;
    expect_no_errors(run.log);
}

TEST(ExampleAircraft, DemoScenarioPasses) {
    // The exit code is checked with EXPECT, not ASSERT, so the log is still checked for errors
    // when the scenario fails.
    const auto run = fly_kestrel(true, "--scenario '" + (kestrel_dir / "demo.scenario").string() + "'");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    expect_no_errors(run.log);
}

}  // namespace
