// A script's call that a float_wnd function refuses, made again and again (a builder runs in
// every frame): at its place each different text is an entry, up to a few, its lines under
// one time stamp; then counts.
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

// The count line of the refusals on a line: how many were not written in full, and the latest.
std::string more(int line, int times, const std::string& latest) {
    return std::to_string(times) + (times == 1 ? " more refusal" : " more refusals") + " followed on line " +
           std::to_string(line) + " of " + source + ", the latest '" + latest + "'\n";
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

// Flies the plane for `frames` frames, checks that the global `count` reached `expected`, and
// stops it: the log.
std::string flown_log(plugin_fixture& plane, int frames, const char* count, double expected) {
    plane.start();
    plane.begin_flight();
    plane.run_frames(frames);
    EXPECT_EQ(ravlo_test::global_number(count), expected);
    plane.stop();
    return plane.log();
}

TEST(RepeatedRefusals, FromABuilderAreAFewEntriesEachCountedToTheEnd) {
    plugin_fixture plane{{{"a", refusing_builder}}};
    const std::string log = flown_log(plane, 600, "frames", 600);
    const std::string geometry = "Error: Can't execute float_wnd_get_geometry";
    EXPECT_EQ(count_of(log, "E/LUA: " + geometry + "\n"), 1u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, "E/LUA: In float_wnd_get_geometry on line -1 of '[C]':\n"), 1u);
    EXPECT_EQ(count_of(log, " -> On line 5 of " + source + ":\n"), 1u);
    // A path that changes every frame: its first five texts.
    EXPECT_EQ(count_of(log, "E/LUA: Error: Couldn't load image: "), 5u) << log.substr(0, 4000);
    EXPECT_EQ(count_of(log, " -- missing/5.png\n"), 1u);
    const std::string ondraw = "Error: invalid or nil window builder passed to float_wnd_set_ondraw";
    EXPECT_EQ(count_of(log, "E/LUA: " + ondraw + "\n"), 1u);
    const std::string image = "Error: Couldn't load image: Couldn't load image: can't fopen -- missing/";
    for (int times : {10, 100}) {
        EXPECT_EQ(count_of(log, "I/LUA: " + more(5, times, geometry)), 1u) << times << log.substr(0, 4000);
        EXPECT_EQ(count_of(log, "I/LUA: " + more(7, times, ondraw)), 1u) << times;
        // The latest path.
        EXPECT_EQ(count_of(log, "I/LUA: " + more(6, times, image + std::to_string(times + 5) + ".png")), 1u)
            << times;
    }
    EXPECT_EQ(count_of(log, "I/LUA: " + more(5, 599, geometry)), 1u);
    EXPECT_EQ(count_of(log, "I/LUA: " + more(7, 599, ondraw)), 1u);
    EXPECT_EQ(count_of(log, "I/LUA: " + more(6, 595, image + "600.png")), 1u);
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

// Images loaded in a loop from one line: each file's own refusal is news, each written once;
// the frames after only repeat them.
TEST(RepeatedRefusals, DifferentImagesRefusedFromOneLineAreEachWritten) {
    plugin_fixture plane;
    const std::string imgs = (plane.plugin_dir() / "imgs").string() + "/";
    plane.write("imgs/huge.gif", std::string("GIF89a\xff\xff\x01\x00\x00\x00\x00", 13));  // 65535 x 1
    plane.write("imgs/afolder.png/inside", "");
    plane.write("imgs/good.ppm", "P6 1 1 255\n\x7f\x7f\x7f");
    plane.add_script("a", "local dir = [==[" + imgs + "]==]\n"
                          "function after_physics()\n"
                          "    for _, f in ipairs({'missing.png', 'huge.gif', 'afolder.png', 'good.ppm'}) do\n"
                          "        loaded = (loaded or 0) + select('#', float_wnd_load_image(dir .. f))\n"
                          "    end\n"
                          "end\n");
    const std::string log = flown_log(plane, 20, "loaded", 20);
    const std::string head = "E/LUA: Error: Couldn't load image: Couldn't load image: ";
    EXPECT_EQ(count_of(log, head), 3u) << log;
    EXPECT_EQ(count_of(log, " -- " + imgs + "missing.png\n"), 1u) << log;
    EXPECT_EQ(count_of(log, head + "too large for a texture (65535 x 1 pixels, at most "), 1u) << log;
    EXPECT_EQ(count_of(log, " a side) -- " + imgs + "huge.gif\n"), 1u) << log;
    EXPECT_EQ(count_of(log, head + "not a regular file -- " + imgs + "afolder.png\n"), 1u) << log;
    EXPECT_EQ(count_of(log, "I/LUA: " + more(4, 57, "Error: Couldn't load image: Couldn't load image: not a regular "
                                                    "file -- " + imgs + "afolder.png")),
              1u)
        << log;
}

// One calling helper line, refused with different texts by the same float_wnd function: each
// text is written.
TEST(RepeatedRefusals, DifferentRefusalsFromOneHelperLineAreEachWritten) {
    plugin_fixture plane{{{"a", "local plain = float_wnd_create(200, 100, 1, false)\n"
                                "local function builder(w, fn) float_wnd_set_imgui_builder(w, fn) end\n"
                                "local function image(path) float_wnd_load_image(path) end\n"
                                "for i = 1, 3 do\n"
                                "    builder(plain, nil)\n"
                                "    builder(plain, function() end)\n"
                                "    image('missing.png')\n"
                                "    image({})\n"
                                "end\n"}}};
    plane.start();
    plane.stop();

    const std::string log = plane.log();
    for (const char* text : {"Error: invalid or nil window builder passed to float_wnd_set_imgui_builder\n",
                             "Error: Wrong window type passed to float_wnd_set_imgui_builder\n",
                             "Error: Couldn't load image: Couldn't load image: ",
                             "Error: Wrong parameters passed to float_wnd_load_image\n"})
        EXPECT_EQ(count_of(log, std::string("E/LUA: ") + text), 1u) << text << log;
    EXPECT_EQ(count_of(log, more(2, 4, "Error: Wrong window type passed to float_wnd_set_imgui_builder")), 1u) << log;
    EXPECT_EQ(count_of(log, more(3, 4, "Error: Wrong parameters passed to float_wnd_load_image")), 1u) << log;
}

}  // namespace
