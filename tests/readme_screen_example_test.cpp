// The README's scenario for the screen, flown as it stands on an aircraft with the window it
// describes: a script window titled "Radio" at 100..300 x 300..500 with a red background.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/plugin_fixture.h"

namespace {

namespace fs = std::filesystem;

// The code block that follows "And one for the screen"; empty when it is missing.
std::string screen_example(const std::string& readme) {
    const size_t intro = readme.find("And one for the screen");
    if (intro == std::string::npos) return "";
    const size_t open = readme.find("```\n", intro);
    if (open == std::string::npos) return "";
    const size_t close = readme.find("```\n", open + 4);
    if (close == std::string::npos) return "";
    return readme.substr(open + 4, close - open - 4);
}

constexpr const char* radio_module = R"lua(
local ffi = require("ffi")
ffi.cdef [[
void glColor4f(float red, float green, float blue, float alpha);
void glRecti(int x1, int y1, int x2, int y2);
]]
local gl = ffi.C
local radio = float_wnd_create(200, 200, 1, false)
float_wnd_set_title(radio, "Radio")
float_wnd_set_ondraw(radio, function(w, left, bottom)
    gl.glColor4f(1, 0, 0, 1)
    gl.glRecti(left, bottom, left + 200, bottom + 200)
end)
)lua";

TEST(ReadmeScreenExample, FliesAsItStands) {
    std::string steps = screen_example(ravlo_test::read_file(fs::path(RAVLO_SOURCE_DIR) / "README.md"));
    ASSERT_NE(steps.find("close \"Radio\""), std::string::npos) << steps;
    ravlo_test::temp_folder shots;
    const std::string shot = "screenshot radio.png";
    const size_t at = steps.find(shot);
    ASSERT_NE(at, std::string::npos) << steps;
    steps.replace(at, shot.size(), "screenshot \"" + (shots.path() / "radio.png").string() + "\"");
    const auto run = ravlo_test::fly_scenario({{"radio", radio_module}}, steps, "--screen 800x600");
    EXPECT_EQ(run.exit_code, 0) << run.output << run.log;
    EXPECT_TRUE(fs::exists(shots.path() / "radio.png"));
}

}  // namespace
