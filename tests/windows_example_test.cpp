// The example aircraft's instruments module in the built skyvard: its two windows on the
// screen, the lamp that works the landing light, and a close box.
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
expect window "Kestrel fuel and flaps" visible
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
expect window "Kestrel fuel and flaps" visible
)";

TEST(ExampleInstruments, TheLampWorksTheLandingLightAndClosesWithItsBox) {
    temp_folder work;
    write_file(work.path() / "instruments.scenario", scenario);
    const auto run = ravlo_test::run_skyvard(
        fs::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel", "Kestrel.model",
        "--screen 640x360 --scenario '" + (work.path() / "instruments.scenario").string() + "'",
        {{"ravlo", RAVLO_SVP_PATH}, {"panel", PANEL_SVP_PATH}});
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "panel: landing light on"), 1u) << run.log;
    for (const char* error : {"E/LUA", "traceback:", "ERROR:", "Error:", "Lua imgui error"})
        EXPECT_EQ(run.log.find(error), std::string::npos) << error << "\n" << run.log;
}

}  // namespace
