// Values a script can pass that would make Dear ImGui loop without end, allocate without
// bound or overflow its integer arithmetic: sizes, counts, speeds, ranges, conditions, repeat
// rates, style values and files. Each case runs in a child process that must end in time, in
// frames as a script window runs them (Dear ImGui's assertions armed), under the sanitizers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "tests/support/armed_imgui.h"
#include "tests/support/bounded_run.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/param_name.h"

namespace {

using ravlo_test::ArmedImguiContext;
using ravlo_test::BoundLuaState;

constexpr int kSeconds = 60;

// What the builder's window holds at the display's top left: its first item starts here.
constexpr float kFirstItemX = 60.0f, kFirstItemY = 35.0f;

// Input between frames: the frame's number, from 0.
using input = void (*)(int frame);

void NoInput(int) {}
// Presses the left button on the first item in frame 2 and drags rightwards from frame 3 on.
void DragFirstItem(int frame) {
    ImGuiIO& io = ImGui::GetIO();
    if (frame == 1) io.AddMousePosEvent(kFirstItemX, kFirstItemY);
    if (frame == 2) io.AddMouseButtonEvent(0, true);
    if (frame >= 3) io.AddMousePosEvent(kFirstItemX + 40.0f * static_cast<float>(frame - 2), kFirstItemY);
}
// Holds the left button from frame 1 on, away from any item.
void HoldLeftButton(int frame) {
    ImGuiIO& io = ImGui::GetIO();
    if (frame == 1) io.AddMousePosEvent(450.0f, 350.0f);
    if (frame == 1) io.AddMouseButtonEvent(0, true);
}

struct trap_case {
    const char* label;
    const char* setup;    // Lua run once before the frames
    const char* builder;  // Lua run in every frame
    const char* expect;   // a Lua expression true after the last frame
    int frames = 2;
    input between = NoInput;
};

// Table settings a script loads: the setup sets `text`, an ini text with %08X where the ID
// of the builder's table 't' goes; the first frame writes it to a file and loads it, and
// every frame builds the table (3 columns, reorderable and sortable).
constexpr const char* kLoadIniThenTable =
    "if not ini then ini = os.tmpname() local f = io.open(ini, 'wb') f:write(text:format(imgui.GetID('t'))) "
    "f:close() imgui.LoadIniSettingsFromDisk(ini) end "
    "if imgui.BeginTable('t', 3, 2 + 8) then imgui.TableSetupColumn('a', 4) imgui.TableHeadersRow() "
    "imgui.EndTable() end";

void PrintTo(const trap_case& c, std::ostream* out) { *out << c.label; }

// Runs the frames; "" when every frame ended without a Lua error or a failed assertion and
// the expectation holds.
std::string RunFrames(const trap_case& c) {
    BoundLuaState lua;
    if (std::string error = lua.run(c.setup); !error.empty()) return "setup: " + error;
    ArmedImguiContext imgui;
    for (int frame = 0; frame < c.frames; ++frame) {
        c.between(frame);
        const ravlo_test::frame_outcome outcome = imgui.frame(lua, c.builder);
        if (!outcome.lua_error.empty()) return "frame " + std::to_string(frame) + ": " + outcome.lua_error;
        if (!outcome.assertion.empty()) return "frame " + std::to_string(frame) + ": " + outcome.assertion;
    }
    const std::string held = lua.eval(c.expect);
    return held == "true" ? "" : std::string("expected ") + c.expect + ", got " + held;
}

class ImguiValueTraps : public testing::TestWithParam<trap_case> {};

TEST_P(ImguiValueTraps, EndTheirFramesSoundly) {
    EXPECT_EQ(ravlo_test::run_bounded([] { return RunFrames(GetParam()); }, kSeconds), "");
}

// The key that the left mouse button is, in the cases below.
static_assert(ImGuiKey_MouseLeft == 656);

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiValueTraps,
    testing::Values(
        // Colour previews: a colour with alpha below 1 draws a checkerboard cell by cell.
        trap_case{"ColorButtonNegativeSize", "", "pressed = imgui.ColorButton('c', 1, 1, 1, 0.5, 0, -1, 0)",
                  "pressed == false"},
        trap_case{"ColorButtonHugeWidth", "", "pressed = imgui.ColorButton('c', 1, 1, 1, 0.5, 0, 3e9, 0)",
                  "pressed == false"},
        trap_case{"ColorButtonFarAway", "",
                  "imgui.SetCursorPos(1e10, 1e10) pressed = imgui.ColorButton('c', 1, 1, 1, 0.5, 0, 600, 600)",
                  "pressed == false"},
        // NoAlpha (2) makes Dear ImGui drop AlphaNoBg, and it still draws the checkerboard.
        trap_case{"ColorButtonNoAlphaNegativeSize", "", "pressed = imgui.ColorButton('c', 1, 1, 1, 0.5, 2, -1, 0)",
                  "pressed == false"},
        trap_case{"ColorButtonNoAlphaAndNoBackground", "",
                  "pressed = imgui.ColorButton('c', 1, 1, 1, 0.5, 2 + 4096, 3e9, 0)", "pressed == false"},
        // Logging opens every tree node; the metrics window's nodes link windows to each other.
        trap_case{"MetricsWindowWhileLogging", "",
                  "imgui.LogToClipboard(1000) if imgui.BeginListBox('box', 100, 100) then imgui.ShowMetricsWindow() "
                  "imgui.EndListBox() end imgui.LogFinish()",
                  "true", 3},
        // Conditions: only one of Cond's bits is a condition.
        trap_case{"SetNextWindowPosHighBit", "", "imgui.SetNextWindowPos(10, 20, 0x80000000) imgui.Begin('w') "
                  "x, y = imgui.GetWindowPos() imgui.End()", "x == 10 and y == 20"},
        trap_case{"SetNextWindowSizeHighBit", "", "imgui.SetNextWindowSize(100, 80, 0x80000000) imgui.Begin('w') "
                  "w, h = imgui.GetWindowSize() imgui.End()", "w == 100 and h == 80"},
        trap_case{"SetNextWindowCollapsedHighBit", "",
                  "imgui.SetNextWindowCollapsed(false, 0x80000000) imgui.Begin('w') imgui.End()", "true"},
        // Counts and offsets.
        trap_case{"SetKeyboardFocusHereFarAhead", "", "imgui.SetKeyboardFocusHere(2147483647) imgui.Button('b')",
                  "true"},
        // Integer ranges of sliders and drags.
        trap_case{"SliderIntLowestMax", "", "changed, v = imgui.SliderInt('s', 0, 0, 0x80000000, '%d')",
                  "changed == false and v == 0"},
        trap_case{"VSliderIntLowestMax", "", "changed, v = imgui.VSliderInt('s', 20, 100, 0, 0, -2147483648, '%d')",
                  "changed == false and v == 0"},
        trap_case{"SliderIntWidestRange", "", "changed, v = imgui.SliderInt('s', 7, -2^31, 2^31 - 1, '%d')",
                  "changed == false and v == 7"},
        trap_case{"DragIntWidestRangeDragged", "v = 7", "changed, v = imgui.DragInt('##d', v, 0, -2^31, 2^31 - 1, '%d')",
                  "v > 7", 8, DragFirstItem},
        trap_case{"DragIntDraggedAtAHugeSpeed", "v = 5", "changed, v = imgui.DragInt('##d', v, 1e30)",
                  "v > 5 and v < 2^30", 8, DragFirstItem},
        trap_case{"DragIntDraggedAtTheTop", "v = 2^31 - 10", "changed, v = imgui.DragInt('##d', v, 1)",
                  "v > 0", 8, DragFirstItem},
        trap_case{"DragIntRangeDraggedWithSpeedZero", "lo, hi = 5, 10",
                  "changed, lo, hi = imgui.DragIntRange2('##r', lo, hi, 0, 0, 0, '%d')", "lo == 5 and hi == 10",
                  8, DragFirstItem},
        // Repeat rates.
        trap_case{"GetKeyPressedAmountTinyRate", "",
                  "amount = imgui.GetKeyPressedAmount(656, 0, 1e-11)", "amount >= 0", 6,
                  HoldLeftButton},
        // A query that needs a multi-selection scope.
        trap_case{"IsItemToggledSelectionAfterASelectable", "", "imgui.Selectable('s') r = imgui.IsItemToggledSelection()",
                  "r == false"},
        // Files: Dear ImGui reads an ini file whole, in one allocation of the size it seeks.
        trap_case{"LoadIniSettingsFromAFolder", "", "imgui.LoadIniSettingsFromDisk('.')", "true"},
        trap_case{"LoadIniSettingsFromAPipe", "pipe = os.tmpname() os.remove(pipe) os.execute('mkfifo ' .. pipe)",
                  "imgui.LoadIniSettingsFromDisk(pipe)", "os.remove(pipe)"},
        // Table settings: Dear ImGui keeps one bit per column in 64-bit masks, and sizes a
        // table's settings by the count its ini text gives.
        trap_case{"WideTableSettingsSavedAndReloaded", "ini = os.tmpname()",
                  "if imgui.BeginTable('t', 70, 1) then imgui.EndTable() end "
                  "imgui.SaveIniSettingsToDisk(ini) imgui.LoadIniSettingsFromDisk(ini)",
                  "not io.open(ini):read('*a'):find('Table') and os.remove(ini)", 3},
        // Sorting: fixing two default sorts walks the columns with one bit each.
        trap_case{"WideSortableTableWithTwoDefaultSorts", "",
                  "if imgui.BeginTable('t', 70, 8 + 2^26) then imgui.TableSetupColumn('a', 4) "
                  "imgui.TableSetupColumn('b', 4) imgui.TableHeadersRow() imgui.EndTable() end",
                  "true", 3},
        trap_case{"IniColumnOrderPastTheMask", "text = '[Table][0x%08X,3]\\nColumn 0 Order=70\\n'",
                  kLoadIniThenTable, "os.remove(ini)"},
        trap_case{"IniColumnOrderNegative", "text = '[Table][0x%08X,3]\\nColumn 0 Order=-3\\n'",
                  kLoadIniThenTable, "os.remove(ini)"},
        trap_case{"IniColumnWithoutOrderBesideOrders",
                  "text = '[Table][0x%08X,3]\\nColumn 0 Order=0\\nColumn 1 Width=40\\n'", kLoadIniThenTable,
                  "os.remove(ini)"},
        trap_case{"IniColumnSortPastTheMask", "text = '[Table][0x%08X,3]\\nColumn 0 Sort=70v\\n'",
                  kLoadIniThenTable, "os.remove(ini)"},
        trap_case{"IniTableCountHuge", "text = '[Table][0x%08X,2000000000]\\nColumn 0 Width=40\\n'",
                  kLoadIniThenTable, "os.remove(ini)"},
        trap_case{"IniTableCountNegative", "text = '[Table][0x%08X,-5]\\n'", kLoadIniThenTable, "os.remove(ini)"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- style values ---------------------------------------------------------------------------

struct style_value {
    const char* label;
    const char* value;  // Lua
};

void PrintTo(const style_value& c, std::ostream* out) { *out << c.label; }

class ImguiStyleValues : public testing::TestWithParam<style_value> {};

// Every style variable pushed with the value, in the form it holds, and then the windows and
// widgets that floor its sizes: a list box, a child window, a nested window, a table. Some
// values are misuses that Dear ImGui's own checks stop (a negative cell padding inverts a
// table's clip rectangle); none may go past them.
std::string PushEveryStyleVariable(const char* value) {
    BoundLuaState lua;
    for (int idx = 0; idx < ImGuiStyleVar_COUNT; ++idx) {
        const bool pair = ImGui::GetStyleVarInfo(idx)->Count == 2;
        const std::string v = value, i = std::to_string(idx);
        const std::string push = pair ? "imgui.PushStyleVar_2(" + i + ", " + v + ", " + v + ") imgui.PushStyleVarX(" + i +
                                            ", " + v + ") imgui.PushStyleVarY(" + i + ", " + v + ")"
                                      : "imgui.PushStyleVar(" + i + ", " + v + ")";
        const std::string builder = push + R"(
            if imgui.BeginListBox('box') then imgui.Selectable('s') imgui.EndListBox() end
            imgui.BeginChild('child', 100, 100, 1) imgui.Button('b') imgui.EndChild()
            imgui.Begin('nested') imgui.SliderFloat('f', 1, 0, 2, '%.1f') imgui.TreeNode('t') imgui.End()
            if imgui.BeginTable('table', 2, 1) then imgui.TableNextRow() imgui.TableNextColumn() imgui.Text('x')
                imgui.EndTable() end
            imgui.Separator() imgui.SeparatorText('s') imgui.ColorButton('c', 1, 1, 1, 0.5) imgui.ProgressBar(0.5)
            imgui.PopStyleVar()" + (pair ? "3" : "") + ")";
        ArmedImguiContext imgui;
        for (int frame = 0; frame < 2; ++frame) {
            const ravlo_test::frame_outcome outcome = imgui.frame(lua, builder);
            if (!outcome.assertion.empty()) break;
            if (!outcome.lua_error.empty()) return "style variable " + i + ": " + outcome.lua_error;
        }
    }
    return "";
}

TEST_P(ImguiStyleValues, AreNarrowedToWhatDearImguiFloors) {
    EXPECT_EQ(ravlo_test::run_bounded([] { return PushEveryStyleVariable(GetParam().value); }, kSeconds), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiStyleValues,
                         testing::Values(style_value{"Huge", "1e19"}, style_value{"HugeNegative", "-1e19"},
                                         style_value{"NaN", "0/0"}, style_value{"Infinite", "1/0"},
                                         style_value{"NegativeInfinite", "-1/0"},
                                         style_value{"AtTheBound", "2^20"}, style_value{"AtTheNegativeBound", "-2^20"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A style value that is no number keeps the variable as it was, so the push still pairs with
// the script's pop; a number beyond the bound is narrowed to it.
std::string PushWithoutANumber() {
    BoundLuaState lua;
    ArmedImguiContext imgui;
    ImVec2 before, padding;
    float border = -1.0f, rounding = -1.0f;
    const ravlo_test::frame_outcome outcome = imgui.frame(
        lua,
        "local V = imgui.constant.StyleVar imgui.PushStyleVar(V.FrameBorderSize, 0/0) "
        "imgui.PushStyleVar_2(V.FramePadding, 5, 0/0) imgui.PushStyleVar(V.FrameRounding, -1e19)",
        [&] { before = ImGui::GetStyle().FramePadding; },
        [&] {
            padding = ImGui::GetStyle().FramePadding;
            border = ImGui::GetStyle().FrameBorderSize;
            rounding = ImGui::GetStyle().FrameRounding;
            ImGui::PopStyleVar(3);
        });
    if (!outcome.lua_error.empty() || !outcome.assertion.empty()) return outcome.lua_error + outcome.assertion;
    if (padding.x != 5.0f || padding.y != before.y) return "padding " + std::to_string(padding.y);
    if (border != ImGuiStyle().FrameBorderSize) return "border " + std::to_string(border);
    if (rounding != -1048576.0f) return "rounding " + std::to_string(rounding);
    return "";
}

TEST(ImguiStyleValue, WithoutANumberKeepsTheVariable) { EXPECT_EQ(ravlo_test::run_bounded(PushWithoutANumber, kSeconds), ""); }

}  // namespace
