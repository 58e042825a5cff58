// A script's call that a float_wnd function refuses, made again and again (a builder runs in
// every frame): one entry at its place, its lines under one time stamp, then counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::plugin_fixture;

// Lines 5 and 7 refuse with the same text each frame, line 6 with a text that names another
// path.
const char* const refusing_builder = R"(
local g = float_wnd_create(200, 100, 1, true)
float_wnd_set_imgui_builder(g, function()
    frames = (frames or 0) + 1
    float_wnd_get_geometry(nil)
    float_wnd_load_image("missing/" .. frames .. ".png")
    float_wnd_set_ondraw(nil, print)
end)
)";

const std::string source = "'[string \"scripts/a/a.lua\"]'";

// A count line from the end of the refused call's text on.
std::string count_tail(int line, int times) {
    return "' on line " + std::to_string(line) + " of " + source + " came again, " + std::to_string(times) +
           " times in all\n";
}

// The lines from the one that holds `first` to the one that holds `last`.
std::vector<std::string> entry_lines(const std::string& log, const std::string& first, const std::string& last) {
    std::vector<std::string> entry;
    for (const std::string& line : ravlo_test::split_lines(log)) {
        if (entry.empty() && line.find(first) == std::string::npos) continue;
        entry.push_back(line);
        if (line.find(last) != std::string::npos) break;
    }
    return entry;
}

TEST(RepeatedRefusals, FromABuilderAreOneEntryEachCountedToTheEnd) {
    plugin_fixture plane{{{"a", refusing_builder}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(600);
    ASSERT_EQ(ravlo_test::global_number("frames"), 600);
    plane.stop();

    const std::string log = plane.log();
    const std::string geometry = "Error: Can't execute float_wnd_get_geometry";
    EXPECT_EQ(count_of(log, "E/LUA: " + geometry + "\n"), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "E/LUA: In float_wnd_get_geometry on line -1 of '[C]':\n"), 1u);
    EXPECT_EQ(count_of(log, " -> On line 5 of " + source + ":\n"), 1u);
    EXPECT_EQ(count_of(log, "E/LUA: Error: Couldn't load image: "), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, " -- missing/1.png\n"), 1u);
    const std::string ondraw = "Error: invalid or nil window builder passed to float_wnd_set_ondraw";
    EXPECT_EQ(count_of(log, "E/LUA: " + ondraw + "\n"), 1u);
    for (int times : {10, 100, 600}) {
        EXPECT_EQ(count_of(log, "I/LUA: the refusal '" + geometry + count_tail(5, times)), 1u) << times;
        EXPECT_EQ(count_of(log, "I/LUA: the refusal '" + ondraw + count_tail(7, times)), 1u) << times;
        // The latest path.
        EXPECT_EQ(count_of(log, " -- missing/" + std::to_string(times) + ".png" + count_tail(6, times)), 1u) << times;
    }
}

TEST(RepeatedRefusals, EveryLineOfAnEntryHasOneTimeStamp) {
    plugin_fixture plane{{{"a", refusing_builder}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(3);
    const std::vector<std::string> entry =
        entry_lines(plane.log(), "In float_wnd_get_geometry", "Error: Can't execute float_wnd_get_geometry");
    ASSERT_GE(entry.size(), 3u) << plane.log();
    for (const std::string& line : entry) EXPECT_EQ(line.substr(0, line.find(' ')), entry[0].substr(0, entry[0].find(' ')));
}

}  // namespace
