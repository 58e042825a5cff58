// An ImGui script window in the stand-in host: the builder's widgets on the screen, clicks
// on them reaching the builder, and a script's misuse of Dear ImGui ending the window's
// frames for good with one line in the log, never the host.
#include <gtest/gtest.h>

#include "tests/support/module_lua.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::count_of;
using ravlo_test::desktop_rgb;
using ravlo_test::near;
using ravlo_test::pixel_at;
using ravlo_test::plugin_fixture;
using ravlo_test::rgb;
using ravlo_test::run_lua;
using ravlo_test::window_titled;

constexpr rgb green{0, 255, 0};

// A 400 x 300 ImGui window, on the desktop from (100, 680) to (500, 980). Its builder draws a
// green 100 x 40 button at the window padding (8, 8): desktop x 108 to 208, y 932 to 972.
// `body` goes into the builder after the button. (print ends every argument with a space.)
std::string imgui_window(const std::string& body = "") {
    return R"(
g = float_wnd_create(400, 300, 1, true)
float_wnd_set_title(g, "Panel")
builds = 0
float_wnd_set_imgui_builder(g, function(win, left, bottom)
    builds = builds + 1
    local Col = imgui.constant.Col
    imgui.PushStyleColor(Col.Button, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonHovered, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonActive, 0xFF00FF00)
    if imgui.Button("Go", 100, 40) then print("pressed", win == g, left, bottom) end
    imgui.PopStyleColor(3)
    )" + body + R"(
end)
)";
}

constexpr int button_x = 158;
constexpr int button_y = 952;

class ImguiWindow : public ravlo_test::flying_module {};

TEST_F(ImguiWindow, TheBuildersButtonIsOnTheScreen) {
    fly(imgui_window());
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green)) << pixel_at(button_x, button_y);
    EXPECT_TRUE(near(pixel_at(108, 971), green)) << pixel_at(108, 971);
    EXPECT_FALSE(near(pixel_at(210, 952), green)) << pixel_at(210, 952);
    // The window's own background covers the rest of it, and nothing beyond.
    const rgb inside = pixel_at(400, 800);
    EXPECT_FALSE(near(inside, desktop_rgb, 4)) << inside;
    EXPECT_TRUE(near(pixel_at(501, 800), desktop_rgb)) << pixel_at(501, 800);
}

TEST_F(ImguiWindow, AClickOnTheButtonReachesTheBuilderAndTheClickCallback) {
    fly(imgui_window() + R"(
float_wnd_set_onclick(g, function(win, x, y, status) print("click", win == g, x, y, status) end)
)");
    // Dear ImGui moves its keyboard navigation onto the first item of a window that has just
    // appeared; a click in that very frame would count as a keyboard activation.
    plane.run_frames(2);
    EXPECT_TRUE(skv_host::mouse_press(button_x, button_y));
    plane.run_frames(1);
    EXPECT_TRUE(skv_host::mouse_release(button_x, button_y));
    plane.run_frames(1);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "pressed true 100 680 \n"), 1u) << log;
    EXPECT_EQ(count_of(log, "click true 58 272 1 \n"), 1u) << log;
    EXPECT_EQ(count_of(log, "click true 58 272 3 \n"), 1u) << log;
}

TEST_F(ImguiWindow, ALuaErrorInTheBuilderIsReportedAsEventsAreAndTheWindowGoesOn) {
    fly(imgui_window("error('builder broke')"));
    plane.run_frames(2);
    EXPECT_EQ(count_of(plane.log(), "builder broke"), 1u) << plane.log();
    EXPECT_EQ(count_of(plane.log(), "traceback: [string \"scripts/a/a.lua\"]:13: builder broke\n"), 1u)
        << plane.log();
    EXPECT_EQ(plane.log().find("Lua imgui error"), std::string::npos) << plane.log();
    EXPECT_EQ(ravlo_test::global_number("builds"), 3);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green));
}

// Outside a window's frame the bindings leave Dear ImGui alone: at load, in an event, in a
// plain window's draw callback. Nothing is logged and nothing stops.
TEST_F(ImguiWindow, BindingsOutsideAFrameDoNothing) {
    const std::string misuse = "imgui.End() imgui.PopStyleColor(4) imgui.Begin('x') imgui.Button('y')";
    fly(imgui_window() + misuse + R"(
function after_physics() )" + misuse + R"( end
p = float_wnd_create(100, 100, 1, false)
float_wnd_set_ondraw(p, function() )" + misuse + R"( end)
)");
    plane.run_frames(3);
    EXPECT_EQ(plane.log().find("Lua imgui error"), std::string::npos) << plane.log();
    EXPECT_EQ(ravlo_test::global_number("builds"), 4);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green));
}

// An index out of a table's range never reaches Dear ImGui: the binding refuses the call.
TEST_F(ImguiWindow, IndexesOutOfRangeAreRefusedAndTheWindowGoesOn) {
    fly(imgui_window("imgui.PushStyleColor(9999, 0xFF0000FF) imgui.PushStyleColor(-1, 0xFF0000FF)"));
    plane.run_frames(2);
    EXPECT_EQ(plane.log().find("Lua imgui error"), std::string::npos) << plane.log();
    EXPECT_EQ(ravlo_test::global_number("builds"), 3);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green));
}

struct misuse_case {
    const char* builder_code;
    const char* reported;  // part of the one "Lua imgui error: " line
};

void PrintTo(const misuse_case& c, std::ostream* out) { *out << c.builder_code; }

const misuse_case misuse_cases[] = {
    {"imgui.PopStyleColor(3)", "Calling PopStyleColor() too many times!"},
    {"imgui.End() imgui.End()", "Calling End() too many times!"},
    {"imgui.Begin('Extra')", "Missing End()"},
    {"imgui.PushStyleColor(imgui.constant.Col.Text, 0xFF0000FF)", "Missing PopStyleColor()"},
    // The script's own pcall catches the throw, as a Lua error; the frame still ends.
    {"print(pcall(imgui.PopStyleColor, 3))", "Calling PopStyleColor() too many times!"},
};

class ImguiMisuse : public testing::TestWithParam<misuse_case> {};

TEST_P(ImguiMisuse, EndsTheWindowsFramesForGoodWithOneLine) {
    plugin_fixture plane{{{"a", imgui_window(GetParam().builder_code)}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(4);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "Lua imgui error: "), 1u) << log;
    EXPECT_EQ(count_of(log, GetParam().reported), 1u) << log;
    EXPECT_EQ(ravlo_test::global_number("builds"), 1) << log;
    // The window stays, and draws nothing.
    ASSERT_TRUE(window_titled("Panel").has_value());
    EXPECT_TRUE(window_titled("Panel")->visible);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), desktop_rgb)) << pixel_at(button_x, button_y);
    // Other windows and the module go on.
    EXPECT_EQ(run_lua("print('still running')"), "");
    EXPECT_EQ(count_of(plane.log(), "still running"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiMisuse, testing::ValuesIn(misuse_cases), [](const auto& info) {
    return ravlo_test::param_name(info.param.builder_code);
});

// A failed frame's line names the window by its title and says where the frame stood: the
// script's file and line (the innermost Lua level) for a call that Dear ImGui refused, or the
// end of the builder for what it left open, named as missing.
struct failed_frame_case {
    const char* label;
    const char* title_line;  // line 2
    const char* body;        // line 6, in the builder
    const char* logged;      // after "Lua imgui error: "
};

void PrintTo(const failed_frame_case& c, std::ostream* out) { *out << c.label; }

const failed_frame_case failed_frame_cases[] = {
    {"missing_end_child", "float_wnd_set_title(g, 'Panel')", "imgui.BeginChild('c', 50, 50)",
     "window \"Panel\", when its builder returned: Missing EndChild()"},
    {"missing_pop_style_color", "float_wnd_set_title(g, 'Panel')",
     "imgui.PushStyleColor(imgui.constant.Col.Text, 0xFF0000FF)",
     "window \"Panel\", when its builder returned: Missing PopStyleColor()"},
    {"missing_end_table", "float_wnd_set_title(g, 'Panel')", "imgui.BeginTable('t', 2)",
     "window \"Panel\", when its builder returned: Missing EndTable()"},
    {"end_for_end_child", "float_wnd_set_title(g, 'Panel')", "imgui.BeginChild('c', 50, 50) imgui.End()",
     "window \"Panel\", [string \"scripts/a/a.lua\"]:6: Must call EndChild() and not End()!"},
    {"button_without_label", "float_wnd_set_title(g, 'Panel')", "imgui.Button(nil)",
     "window \"Panel\", [string \"scripts/a/a.lua\"]:6: Cannot have an empty ID at the root of a window. If you "
     "need an empty label, use ## and read the FAQ about how the ID Stack works!"},
    {"innermost_level", "float_wnd_set_title(g, 'Panel')", "row()",
     "window \"Panel\", [string \"scripts/a/a.lua\"]:3: Cannot have an empty ID at the root of a window. If you "
     "need an empty label, use ## and read the FAQ about how the ID Stack works!"},
    {"untitled", "-- no title", "imgui.PopStyleColor(3)",
     "window without a title, [string \"scripts/a/a.lua\"]:6: Calling PopStyleColor() too many times!"},
};

class FailedFrame : public testing::TestWithParam<failed_frame_case> {};

TEST_P(FailedFrame, SaysWhichWindowAndWhere) {
    const failed_frame_case& c = GetParam();
    plugin_fixture plane{{{"a", std::string("g = float_wnd_create(400, 300, 1, true)\n") + c.title_line +
                                    "\nlocal function row() imgui.Button(nil) end\n"
                                    "float_wnd_set_imgui_builder(g, function()\n"
                                    "    imgui.Text('hi')\n    " +
                                    c.body + "\nend)\n"}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(2);
    EXPECT_EQ(plane.log_without_times(),
              std::string("T I/LUA: Running scripts/a/a.lua\nT I/LUA: Lua imgui error: ") + c.logged + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedFrame, testing::ValuesIn(failed_frame_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
