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

// 1,200 filled circles of 64 segments put about 150,000 vertices into the window's draw list,
// beyond what 16-bit indices name. The red ones come first; the blue one drawn last, far past
// the 65,536th vertex, lands too, frame after frame. Red at window (250, 150), desktop (350,
// 830); blue at window (350, 250), desktop (450, 730).
TEST_F(ImguiWindow, AHeavyDrawingDrawsInFullAndTheWindowGoesOn) {
    fly(imgui_window(R"(
    for i = 1, 1199 do imgui.DrawList_AddCircleFilled(250, 150, 20, 0xFF0000FF, 64) end
    imgui.DrawList_AddCircleFilled(350, 250, 20, 0xFFFF0000, 64)
    )"));
    plane.run_frames(2);
    EXPECT_EQ(plane.log().find("Lua imgui error"), std::string::npos) << plane.log();
    EXPECT_EQ(ravlo_test::global_number("builds"), 3);
    EXPECT_TRUE(near(pixel_at(350, 830), rgb{255, 0, 0})) << pixel_at(350, 830);
    EXPECT_TRUE(near(pixel_at(450, 730), rgb{0, 0, 255})) << pixel_at(450, 730);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green)) << pixel_at(button_x, button_y);
}

// Edges that give the window no positive size (a script may set them so) skip its frames: no
// build, no stop. Once its edges are good again it builds and draws as before.
struct sizeless_case {
    const char* label;
    const char* edges;  // left, top, right, bottom
};

void PrintTo(const sizeless_case& c, std::ostream* out) { *out << c.label; }

const sizeless_case sizeless_cases[] = {
    {"inverted", "400, 100, 100, 400"},
    {"inverted_width", "500, 980, 100, 680"},
    {"inverted_height", "100, 680, 500, 980"},
    {"no_width", "100, 980, 100, 680"},
    {"no_height", "100, 980, 500, 980"},
};

class SizelessWindow : public ImguiWindow, public testing::WithParamInterface<sizeless_case> {};

TEST_P(SizelessWindow, SkipsItsFramesUntilItsEdgesAreGood) {
    fly(imgui_window());
    EXPECT_EQ(run_lua(std::string("float_wnd_set_geometry(g, ") + GetParam().edges + ") skipped_from = builds"), "");
    plane.run_frames(3);
    EXPECT_EQ(ravlo_test::global_number("builds"), ravlo_test::global_number("skipped_from"));
    EXPECT_EQ(run_lua("float_wnd_set_geometry(g, 100, 980, 500, 680)"), "");
    plane.run_frames(2);
    EXPECT_EQ(count_of(plane.log(), "Lua imgui error"), 0u) << plane.log();
    EXPECT_EQ(ravlo_test::global_number("builds"), ravlo_test::global_number("skipped_from") + 2);
    EXPECT_TRUE(near(pixel_at(button_x, button_y), green)) << pixel_at(button_x, button_y);
}

INSTANTIATE_TEST_SUITE_P(Cases, SizelessWindow, testing::ValuesIn(sizeless_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// What a builder leaves open when it returns: a begin, and the pushes Dear ImGui checks at the
// end of a window, stop the window; the other pushes end with the frame and stop nothing.
struct left_open_case {
    const char* label;
    const char* builder_code;
    const char* reported;  // the "Missing ..." text, or null: the window goes on
};

void PrintTo(const left_open_case& c, std::ostream* out) { *out << c.label; }

const left_open_case left_open_cases[] = {
    {"begin", "imgui.Begin('Extra')", "Missing End()"},
    {"child", "imgui.BeginChild('c', 20, 20)", "Missing EndChild()"},
    {"list_box", "imgui.BeginListBox('l')", "Missing EndChild()"},
    {"popup", "imgui.OpenPopup('p') imgui.BeginPopup('p')", "Missing End()"},
    {"tooltip", "imgui.BeginTooltip()", "Missing End()"},
    {"modal", "imgui.OpenPopup('m') imgui.BeginPopupModal('m')", "Missing End()"},
    {"menu", "imgui.OpenPopup('m') imgui.BeginMenu('m')", "Missing End()"},
    // A combo's popup has the id of ##ComboPopup under the combo's own.
    {"combo", "imgui.PushID('c') imgui.OpenPopup_2(imgui.GetID('##ComboPopup')) imgui.PopID() imgui.BeginCombo('c', 'p')",
     "Missing End()"},
    {"group", "imgui.BeginGroup()", "Missing EndGroup()"},
    {"disabled", "imgui.BeginDisabled()", "Missing EndDisabled()"},
    {"tree_node", "imgui.TreeNodeEx('n', imgui.constant.TreeNodeFlags.DefaultOpen)", "Missing TreePop()"},
    {"tree_push", "imgui.TreePush('t')", "Missing TreePop()"},
    {"table", "imgui.BeginTable('t', 2)", "Missing EndTable()"},
    {"tab_bar", "imgui.BeginTabBar('b')", "Missing EndTabBar()"},
    {"push_id", "imgui.PushID_1(3)", "Missing PopID()"},
    {"push_style_color", "imgui.PushStyleColor_2(imgui.constant.Col.Text, 1, 1, 1, 1)", "Missing PopStyleColor()"},
    {"push_style_var", "imgui.PushStyleVarY(imgui.constant.StyleVar.WindowPadding, 3)", "Missing PopStyleVar()"},
    {"push_item_flag", "imgui.PushItemFlag(imgui.constant.ItemFlags.NoTabStop, true)", "Missing PopItemFlag()"},
    {"push_item_width", "imgui.PushItemWidth(100)", nullptr},
    {"push_text_wrap_pos", "imgui.PushTextWrapPos(50)", nullptr},
    {"push_clip_rect", "imgui.PushClipRect(0, 0, 50, 50, true)", nullptr},
    {"draw_list_push_clip_rect", "imgui.DrawList_PushClipRect(0, 0, 50, 50)", nullptr},
    {"draw_list_push_full_screen", "imgui.DrawList_PushClipRectFullScreen()", nullptr},
    {"draw_list_push_texture", "imgui.DrawList_PushTextureID(1)", nullptr},
};

class LeftOpen : public testing::TestWithParam<left_open_case> {};

TEST_P(LeftOpen, StopsTheWindowOnlyWhereTheReadmeSays) {
    plugin_fixture plane{{{"a", imgui_window(GetParam().builder_code)}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(4);
    const std::string log = plane.log();
    if (GetParam().reported) {
        EXPECT_EQ(count_of(log, "Lua imgui error: "), 1u) << log;
        EXPECT_EQ(count_of(log, std::string("when its builder returned: ") + GetParam().reported), 1u) << log;
        EXPECT_EQ(ravlo_test::global_number("builds"), 1) << log;
    } else {
        EXPECT_EQ(count_of(log, "Lua imgui error: "), 0u) << log;
        EXPECT_EQ(ravlo_test::global_number("builds"), 4) << log;
        EXPECT_TRUE(near(pixel_at(button_x, button_y), green)) << pixel_at(button_x, button_y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftOpen, testing::ValuesIn(left_open_cases),
                         [](const auto& info) { return std::string(info.param.label); });

// Right clicks never reach Dear ImGui: a context popup opens only on the left button.
struct context_popup_case {
    const char* label;
    const char* flags;  // Lua, after the popup's id; empty: Dear ImGui's default (the right button)
    bool left_click;    // else a right click
    bool opens;
};

void PrintTo(const context_popup_case& c, std::ostream* out) { *out << c.label; }

const context_popup_case context_popup_cases[] = {
    {"default_right_click", "", false, false},
    {"default_left_click", "", true, false},
    {"right_button_right_click", ", imgui.constant.PopupFlags.MouseButtonRight", false, false},
    {"left_button_left_click", ", imgui.constant.PopupFlags.MouseButtonLeft", true, true},
};

class ContextPopup : public ImguiWindow, public testing::WithParamInterface<context_popup_case> {};

TEST_P(ContextPopup, OpensOnlyOnTheLeftButton) {
    fly(imgui_window(std::string("if imgui.BeginPopupContextItem('ctx'") + GetParam().flags +
                     ") then opened = true imgui.Text('menu') imgui.EndPopup() end"));
    plane.run_frames(2);
    if (GetParam().left_click) {
        EXPECT_TRUE(skv_host::mouse_press(button_x, button_y));
        plane.run_frames(1);
        EXPECT_TRUE(skv_host::mouse_release(button_x, button_y));
    } else {
        EXPECT_TRUE(skv_host::right_click(button_x, button_y));
    }
    plane.run_frames(2);
    EXPECT_EQ(run_lua("assert(opened == " + std::string(GetParam().opens ? "true" : "nil") + ")"), "")
        << plane.log();
    EXPECT_EQ(count_of(plane.log(), "Lua imgui error"), 0u) << plane.log();
}

INSTANTIATE_TEST_SUITE_P(Cases, ContextPopup, testing::ValuesIn(context_popup_cases),
                         [](const auto& info) { return std::string(info.param.label); });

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
