// The README's lines that build an image's path from the module's folder, run as a module of
// their own in skyvard from another working folder: the image in the module's folder loads.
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

// The Lua block of the README's "Images." item, without its indent; empty when it is missing.
std::string ImagesSnippet(const std::string& readme) {
    const size_t item = readme.find("- **Images.**");
    if (item == std::string::npos) return "";
    const size_t open = readme.find("```lua\n", item);
    const size_t close = readme.find("```\n", open + 7);
    if (open == std::string::npos || close == std::string::npos) return "";
    std::istringstream lines(readme.substr(open + 7, close - open - 7));
    std::string code, line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(' ');
        code += (start == std::string::npos ? "" : line.substr(std::min<size_t>(start, 2))) + "\n";
    }
    return code;
}

TEST(ReadmeImagePath, TheReadmesLinesLoadAnImageFromTheModulesFolder) {
    const std::string snippet = ImagesSnippet(read_file(fs::path(RAVLO_SOURCE_DIR) / "README.md"));
    ASSERT_NE(snippet.find("float_wnd_load_image(module_folder() .. \"badge.png\")"), std::string::npos) << snippet;
    temp_folder aircraft;
    const fs::path module = aircraft.path() / "Plane" / "plugins" / "ravlo" / "scripts" / "panel";
    fs::create_directories(module);
    fs::copy_file(fs::path(RAVLO_SOURCE_DIR) / "examples/Kestrel/plugins/ravlo/scripts/instruments/badge.png",
                  module / "badge.png");
    fs::copy_file(fs::path(RAVLO_SOURCE_DIR) / "examples/Kestrel/plugins/ravlo/init.lua",
                  module.parent_path().parent_path() / "init.lua");
    write_file(module / "panel.lua", snippet + "print('badge', type(badge), badge ~= nil and badge > 0)\n");
    write_file(aircraft.path() / "Plane" / "Plane.model", "Plane\n");
    const auto run = ravlo_test::run_skyvard(aircraft.path() / "Plane", "Plane.model", "--frames 1");
    EXPECT_EQ(run.exit_code, 0) << run.output << "\n" << run.log;
    EXPECT_EQ(count_of(run.log, "badge number true"), 1u) << run.log;
    EXPECT_EQ(count_of(run.log, "Couldn't load image"), 0u) << run.log;
}

}  // namespace
