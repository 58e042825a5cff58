// The scenario behind the README's picture of the profiler window clicks at fixed places of
// the window's layout; its own expect-log steps fail when a click misses. Played here on the
// example aircraft with its long sampling cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;

using ravlo_test::count_of;
using ravlo_test::read_file;
using ravlo_test::temp_folder;
using ravlo_test::write_file;

// Every "frames N" above 100 becomes "frames 10".
std::string shortened(const std::string& scenario) {
    std::string out;
    for (const std::string& line : ravlo_test::split_lines(scenario)) {
        std::istringstream words(line);
        std::string step;
        long count = 0;
        const bool long_run = (words >> step >> count) && step == "frames" && count > 100;
        out += (long_run ? "frames 10" : line) + "\n";
    }
    return out;
}

TEST(ProfilerDocsScenario, ItsClicksLandOnTheWidgetsItNames) {
    temp_folder work;
    const std::string scenario = read_file(fs::path(RAVLO_SOURCE_DIR) / "docs" / "profiler.scenario");
    ASSERT_NE(scenario.find("frames 3600"), std::string::npos);
    write_file(work.path() / "profiler.scenario", shortened(scenario));
    const fs::path shot = work.path() / "profiler.png";
    const auto run = ravlo_test::run_skyvard(
        fs::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel", "Kestrel.model",
        "--screen 1024x600 --scenario '" + (work.path() / "profiler.scenario").string() + "' --screenshot '" +
            shot.string() + "'",
        {{"ravlo", RAVLO_SVP_PATH}, {"panel", PANEL_SVP_PATH}});
    ASSERT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "Lua profiler started in scripts/instruments/instruments.lua\n"), 1u) << run.log;
    EXPECT_TRUE(fs::exists(shot));
}

// The README gives the profiler window's title for a scenario's `close`.
TEST(ProfilerDocsScenario, TheTitleTheReadmeGivesClosesTheWindow) {
    const std::string title = "Ravlo Profiler";
    const std::string readme = read_file(fs::path(RAVLO_SOURCE_DIR) / "README.md");
    EXPECT_NE(readme.find("`close \"" + title + "\"`"), std::string::npos);
    temp_folder work;
    write_file(work.path() / "close.scenario", "message 102 0\nmessage 103\nframes 2\n"
                                               "menu \"Plugins/Kestrel/Show Profiler\"\nframes 2\n"
                                               "expect window \"" + title + "\" visible\n"
                                               "close \"" + title + "\"\nframes 1\n"
                                               "expect window \"" + title + "\" gone\n");
    const auto run = ravlo_test::run_skyvard(fs::path(RAVLO_SOURCE_DIR) / "examples" / "Kestrel", "Kestrel.model",
                                             "--scenario '" + (work.path() / "close.scenario").string() + "'");
    EXPECT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
}

}  // namespace
