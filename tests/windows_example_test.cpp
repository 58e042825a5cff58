// The example aircraft's instruments module in the built skyvard: its two windows on the
// screen, the lamp that works the landing light, a close box, and the panel's controls.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;

using ravlo_test::count_of;
using ravlo_test::temp_folder;
using ravlo_test::write_file;

// On a 640 x 360 desktop the lamp window stands from (360, 40) to (450, 130); its lamp fills
// (375, 55) to (435, 115).
const char* const scenario = R"(
message 102 0
message 103
frames 3
expect window "Kestrel instruments" visible
expect window "Landing light" visible
expect pixel 405 85 77 69 51 2       # the lamp, dark
mouse press 405 85
mouse release 405 85
frames 1
expect kestrel/lights/landing 1
expect pixel 405 85 255 217 77 2     # lit
close "Landing light"
frames 1
expect-log "instruments: the lamp window was closed"
expect window "Landing light" gone
expect window "Kestrel instruments" visible
)";

// The panel window stands from (40, 40) to (350, 312). Its controls, from the bottom left:
// the dimmer slider across x 48..249 at y 197, the ferry tank slider at y 174, the landing
// light checkbox at (57, 151). A press near either end of a slider sets its end value.
const char* const panel_scenario = R"(
message 102 0
message 103
frames 3
expect kestrel/fuel/qty [0] 3
mouse press 245 174                  # the ferry tank, full
frames 2
mouse release 245 174
frames 1
expect kestrel/fuel/qty [100] 3
mouse press 52 197                   # the dimmer, down
frames 2
mouse release 52 197
frames 1
expect kestrel/panel/dimmer 0
expect kestrel/lights/landing 0
mouse press 57 151                   # the landing light checkbox
frames 1
mouse release 57 151
frames 2
expect kestrel/lights/landing 1
expect-action "kestrel/lights/landing_toggle:0"
expect pixel 405 85 255 217 77 2     # the lamp is lit
mouse press 57 151                   # and off again
frames 1
mouse release 57 151
frames 2
expect kestrel/lights/landing 0
expect pixel 405 85 77 69 51 2
)";

ravlo_test::skyvard_run fly_scenario(const char* text) {
    temp_folder work;
    write_file(work.path() / "instruments.scenario", text);
    return ravlo_test::run_skyvard(fs::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel", "Kestrel.model",
                                   "--screen 640x360 --scenario '" + (work.path() / "instruments.scenario").string() +
                                       "'",
                                   {{"ravlo", RAVLO_SVP_PATH}, {"panel", PANEL_SVP_PATH}});
}

void expect_no_errors(const std::string& log) {
    for (const char* error : {"E/LUA", "traceback:", "ERROR:", "Error:", "Lua imgui error"})
        EXPECT_EQ(log.find(error), std::string::npos) << error << "\n" << log;
}

TEST(ExampleInstruments, TheLampWorksTheLandingLightAndClosesWithItsBox) {
    const auto run = fly_scenario(scenario);
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "panel: landing light on"), 1u) << run.log;
    expect_no_errors(run.log);
}

TEST(ExampleInstruments, ThePanelsSlidersSetTheirDatarefsAndItsCheckboxWorksTheSwitch) {
    const auto run = fly_scenario(panel_scenario);
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "panel: landing light on"), 1u) << run.log;
    EXPECT_EQ(count_of(run.log, "panel: landing light off"), 1u) << run.log;
    expect_no_errors(run.log);
}

}  // namespace
