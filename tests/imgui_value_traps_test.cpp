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
#include <tuple>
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
// every frame builds the table (3 columns, reorderable and sortable). The file ends with a
// section that places window 'w', which the builder begins after the table: what is not left
// out must still load.
constexpr const char* kLoadIniThenTable =
    "if not ini then ini = os.tmpname() local f = io.open(ini, 'wb') "
    "f:write(text:format(imgui.GetID('t')) .. '[Window][w]\\nPos=123,45\\n') "
    "f:close() imgui.LoadIniSettingsFromDisk(ini) end "
    "if imgui.BeginTable('t', 3, 2 + 8) then imgui.TableSetupColumn('a', 4) imgui.TableHeadersRow() "
    "imgui.EndTable() end imgui.Begin('w') wx, wy = imgui.GetWindowPos() imgui.End()";
constexpr const char* kIniLoadedAndRemoved = "wx == 123 and wy == 45 and os.remove(ini)";

// Settings a script loads from `refused`, a path that is not to be read, then from a file that
// places window 'w': the second load shows that the row still loads what it may.
constexpr const char* kRefusedThenLoaded =
    "if not good then good = os.tmpname() local f = io.open(good, 'wb') f:write('[Window][w]\\nPos=123,45\\n') "
    "f:close() end imgui.LoadIniSettingsFromDisk(refused) imgui.LoadIniSettingsFromDisk(good) "
    "imgui.Begin('w') wx, wy = imgui.GetWindowPos() imgui.End()";
constexpr const char* kGoodLoadedAndRemoved = "wx == 123 and wy == 45 and os.remove(good)";

// A settings file of `bytes` bytes whose last section places window 'w': it counts only when
// the whole file is read.
constexpr const char* kLoadIniOfSize =
    "if not ini then local tail = '[Window][w]\\nPos=123,45\\n' ini = os.tmpname() local f = io.open(ini, 'wb') "
    "f:write(';', ('x'):rep(bytes - #tail - 2), '\\n', tail) f:close() imgui.LoadIniSettingsFromDisk(ini) end "
    "imgui.Begin('w') wx, wy = imgui.GetWindowPos() imgui.End()";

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
                  "imgui.EndListBox() end imgui.LogFinish() logged = imgui.GetClipboardText()",
                  "logged:find('Dear ImGui 1.92', 1, true) ~= nil", 3},
        // A tool window leaves logging's opening of nodes as it found it.
        trap_case{"TreeNodeAfterAToolWindowWhileLogging", "",
                  "imgui.LogToClipboard(3) imgui.ShowAboutWindow() open = imgui.TreeNode('t') "
                  "if open then imgui.TreePop() end imgui.LogFinish()",
                  "open == true"},
        // Conditions: only one of Cond's bits is a condition.
        trap_case{"SetNextWindowPosHighBit", "", "imgui.SetNextWindowPos(10, 20, 0x80000000) imgui.Begin('w') "
                  "x, y = imgui.GetWindowPos() imgui.End()", "x == 10 and y == 20"},
        trap_case{"SetNextWindowSizeHighBit", "", "imgui.SetNextWindowSize(100, 80, 0x80000000) imgui.Begin('w') "
                  "w, h = imgui.GetWindowSize() imgui.End()", "w == 100 and h == 80"},
        trap_case{"SetNextWindowCollapsedHighBit", "",
                  "imgui.SetNextWindowCollapsed(true, 0x80000000) imgui.Begin('w') collapsed = imgui.IsWindowCollapsed() "
                  "imgui.End()", "collapsed == true"},
        // Counts and offsets.
        // Window 'w' takes the focus as it appears; the call gives it back to the builder's.
        trap_case{"SetKeyboardFocusHereFarAhead", "",
                  "focused = imgui.IsWindowFocused() imgui.Begin('w') imgui.End() "
                  "imgui.SetKeyboardFocusHere(2147483647) imgui.Button('b')",
                  "focused == true"},
        // Integer ranges of sliders and drags.
        trap_case{"SliderIntLowestMax", "", "changed, v = imgui.SliderInt('s', 0, 0, 0x80000000, '%d')",
                  "changed == false and v == 0"},
        trap_case{"VSliderIntLowestMax", "", "changed, v = imgui.VSliderInt('s', 20, 100, 0, 0, -2147483648, '%d')",
                  "changed == false and v == 0"},
        trap_case{"SliderIntWidestRange", "", "changed, v = imgui.SliderInt('s', 7, -2^31, 2^31 - 1, '%d')",
                  "changed == false and v == 7"},
        trap_case{"DragIntWidestRangeDragged", "v = 7", "changed, v = imgui.DragInt('##d', v, 0, -2^31, 2^31 - 1, '%d')",
                  "v > 7", 8, DragFirstItem},
        // DragFirstItem moves the value 5 x 40 points times the speed, which is at most 4096.
        trap_case{"DragIntDraggedAtSpeedOne", "v = 5", "changed, v = imgui.DragInt('##d', v, 1)", "v == 5 + 200",
                  8, DragFirstItem},
        trap_case{"DragIntDraggedAtAHugeSpeed", "v = 5", "changed, v = imgui.DragInt('##d', v, 1e30)",
                  "v == 5 + 200 * 4096", 8, DragFirstItem},
        // Values come back within the range limit; above it, a drag outwards moves nothing.
        trap_case{"DragIntDraggedAtTheTop", "v = 2^31 - 10", "changed, v = imgui.DragInt('##d', v, 1)",
                  "v == 2^30 - 1", 8, DragFirstItem},
        // A drag that wraps around adds the movement to the value before it looks at the range:
        // from the range limit, each of the 5 moves of 40 goes one width of 101 back.
        trap_case{"DragIntWrappingAroundAtTheTop", "v = 2^31 - 10",
                  "changed, v = imgui.DragInt('##d', v, 1, 0, 100, '%d', 256)", "v == 2^30 - 1 - 5 * 61", 8,
                  DragFirstItem},
        // No range: the whole range, so the first move wraps to its bottom.
        trap_case{"DragIntWrappingAroundWithoutRangeAtTheTop", "v = 2^31 - 10",
                  "changed, v = imgui.DragInt('##d', v, 1, 0, 0, '%d', 256)", "v == -(2^30 - 1) + 200 - 1", 8,
                  DragFirstItem},
        trap_case{"DragIntRangeDraggedWithSpeedZero", "lo, hi = 5, 10",
                  "changed, lo, hi = imgui.DragIntRange2('##r', lo, hi, 0, 0, 0, '%d')", "lo == 5 and hi == 10",
                  8, DragFirstItem},
        // Each value is the end of the other's range.
        trap_case{"DragIntRangeDraggedAtTheEnds", "lo, hi = 2^31 - 10, -2^31",
                  "changed, lo, hi = imgui.DragIntRange2('##r', lo, hi, 1, 0, 0, '%d')",
                  "lo == 2^30 - 1 and hi == -(2^30 - 1)", 8, DragFirstItem},
        // Repeat rates.
        trap_case{"GetKeyPressedAmountTinyRate", "",
                  "amount = imgui.GetKeyPressedAmount(656, 0, 1e-11)", "amount >= 0", 6,
                  HoldLeftButton},
        // A query that needs a multi-selection scope.
        trap_case{"IsItemToggledSelectionAfterASelectable", "", "imgui.Selectable('s') r = imgui.IsItemToggledSelection()",
                  "r == false"},
        // Files: Dear ImGui reads an ini file whole, in one allocation of the size it seeks.
        trap_case{"LoadIniSettingsFromAFolder", "refused = '.'", kRefusedThenLoaded, kGoodLoadedAndRemoved},
        trap_case{"LoadIniSettingsFromAPipe",
                  "refused = os.tmpname() os.remove(refused) os.execute('mkfifo ' .. refused)", kRefusedThenLoaded,
                  "wx == 123 and wy == 45 and os.remove(good) and os.remove(refused)"},
        trap_case{"LoadIniSettingsOfTheLargestSize", "bytes = 16 * 2^20", kLoadIniOfSize,
                  "wx == 123 and wy == 45 and os.remove(ini)"},
        trap_case{"LoadIniSettingsPastTheLargestSize", "bytes = 16 * 2^20 + 1", kLoadIniOfSize,
                  "wx ~= 123 and os.remove(ini)"},
        // Table settings: Dear ImGui keeps one bit per column in 64-bit masks, and sizes a
        // table's settings by the count its ini text gives.
        trap_case{"WideTableSettingsSavedAndReloaded", "ini = os.tmpname()",
                  "if imgui.BeginTable('t', 70, 1) then imgui.EndTable() end "
                  "imgui.SaveIniSettingsToDisk(ini) imgui.LoadIniSettingsFromDisk(ini)",
                  "not io.open(ini):read('*a'):find('Table') and os.remove(ini)", 3},
        trap_case{"TableOfSixtyFiveColumnsSettingsSavedAndReloaded", "ini = os.tmpname()",
                  "if imgui.BeginTable('t', 65, 1) then imgui.EndTable() end "
                  "imgui.SaveIniSettingsToDisk(ini) imgui.LoadIniSettingsFromDisk(ini)",
                  "not io.open(ini):read('*a'):find('Table') and os.remove(ini)", 3},
        trap_case{"TableOfSixtyFourColumnsKeepsItsSettings", "ini = os.tmpname()",
                  "if imgui.BeginTable('t', 64, 1) then imgui.EndTable() end imgui.SaveIniSettingsToDisk(ini)",
                  "io.open(ini):read('*a'):find(',64]', 1, true) and os.remove(ini)", 3},
        // Sorting: fixing two default sorts walks the columns with one bit each.
        trap_case{"WideSortableTableWithTwoDefaultSorts", "",
                  "if imgui.BeginTable('t', 70, 8 + 2^26) then imgui.TableSetupColumn('a', 4) "
                  "imgui.TableSetupColumn('b', 4) imgui.TableHeadersRow() count = imgui.TableGetColumnCount() "
                  "imgui.EndTable() end",
                  "count == 70", 3},
        trap_case{"SortableTableOfSixtyFiveColumnsWithTwoDefaultSorts", "",
                  "if imgui.BeginTable('t', 65, 8 + 2^26) then imgui.TableSetupColumn('a', 4) "
                  "imgui.TableSetupColumn('b', 4) imgui.TableHeadersRow() count = imgui.TableGetColumnCount() "
                  "imgui.EndTable() end",
                  "count == 65", 3},
        trap_case{"IniColumnOrderPastTheMask", "text = '[Table][0x%08X,3]\\nColumn 0 Order=70\\n'",
                  kLoadIniThenTable, kIniLoadedAndRemoved},
        trap_case{"IniColumnOrderNegative", "text = '[Table][0x%08X,3]\\nColumn 0 Order=-3\\n'",
                  kLoadIniThenTable, kIniLoadedAndRemoved},
        trap_case{"IniColumnWithoutOrderBesideOrders",
                  "text = '[Table][0x%08X,3]\\nColumn 0 Order=0\\nColumn 1 Width=40\\n'", kLoadIniThenTable,
                  kIniLoadedAndRemoved},
        trap_case{"IniColumnSortPastTheMask", "text = '[Table][0x%08X,3]\\nColumn 0 Sort=70v\\n'",
                  kLoadIniThenTable, kIniLoadedAndRemoved},
        trap_case{"IniTableCountHuge", "text = '[Table][0x%08X,2000000000]\\nColumn 0 Width=40\\n'",
                  kLoadIniThenTable, kIniLoadedAndRemoved},
        trap_case{"IniTableCountNegative", "text = '[Table][0x%08X,-5]\\n'", kLoadIniThenTable, kIniLoadedAndRemoved}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- far positions, sizes and widths --------------------------------------------------------

// A few frames each: a loop without end fails its case well within this.
constexpr int kFarSeconds = 20;

// Once a window's content width has flipped between fitting and not a few times, Dear ImGui
// keeps its horizontal scrollbar, and works the scrollbar out from the content's size in 64-bit
// ints: a huge, infinite or NaN width overflowed there.
constexpr const char* kFlippingWidth =
    "imgui.SetNextWindowSize(300, 200) imgui.Begin('w', nil, imgui.constant.WindowFlags.HorizontalScrollbar) "
    "f = (f or 0) + 1 if f < 12 then if f % 2 == 1 then imgui.Dummy(1000, 10) end else imgui.Dummy(3.4e38, 10) end "
    "max_x = imgui.GetScrollMaxX() imgui.End()";

TEST(ImguiFarValue, AHugeWidthUnderAKeptScrollbarIsNarrowed) {
    const trap_case flipping{"FlippingWidth", "", kFlippingWidth, "max_x > 1000 and max_x <= 2^24", 16};
    EXPECT_EQ(ravlo_test::run_bounded([&] { return RunFrames(flipping); }, kFarSeconds), "");
}

// Where a far value meets a horizontal scrollbar that Dear ImGui keeps.
struct far_place {
    const char* label;
    const char* open;
    const char* close;
};

void PrintTo(const far_place& c, std::ostream* out) { *out << c.label; }

constexpr const char* kKeptScrollbarFlags =
    "imgui.constant.WindowFlags.HorizontalScrollbar + imgui.constant.WindowFlags.AlwaysHorizontalScrollbar";

const std::string kWindowWithScrollbar =
    std::string("imgui.SetNextWindowSize(300, 200) imgui.Begin('w', nil, ") + kKeptScrollbarFlags + ") ";
const std::string kChildWithScrollbar = std::string("imgui.BeginChild('c', 300, 200, 0, ") + kKeptScrollbarFlags + ") ";
const std::string kAutoResizeWithScrollbar =
    std::string("imgui.Begin('w', nil, imgui.constant.WindowFlags.AlwaysAutoResize + ") + kKeptScrollbarFlags + ") ";

const far_place far_places[] = {
    {"Window", kWindowWithScrollbar.c_str(), "max_x = imgui.GetScrollMaxX() imgui.End()"},
    {"Child", kChildWithScrollbar.c_str(), "max_x = imgui.GetScrollMaxX() imgui.EndChild()"},
    {"AutoResizeWindow", kAutoResizeWithScrollbar.c_str(), "max_x = imgui.GetScrollMaxX() imgui.End()"},
};

// The rows by which a position, size or width reaches the scrollbar, each with a value Dear
// ImGui cannot lay out as it is.
struct far_value {
    const char* label;
    const char* content;
};

void PrintTo(const far_value& c, std::ostream* out) { *out << c.label; }

const far_value far_values[] = {
    {"Dummy", "imgui.Dummy(3.4e38, 10)"},
    {"SetCursorPos", "imgui.SetCursorPos(3.4e38, 10) imgui.Text('x')"},
    {"SetCursorPosX", "imgui.SetCursorPosX(1/0) imgui.Text('x')"},
    {"SetCursorScreenPos", "imgui.SetCursorScreenPos(0/0, 10) imgui.Text('x')"},
    {"SameLineOffset", "imgui.Text('a') imgui.SameLine(3.4e38) imgui.Text('b')"},
    {"SameLineSpacing", "imgui.Text('a') imgui.SameLine(0, 1/0) imgui.Text('b')"},
    {"Indent", "imgui.Indent(3.4e38) imgui.Text('x') imgui.Unindent(3.4e38)"},
    {"Unindent", "imgui.Unindent(-1/0) imgui.Text('x') imgui.Indent(-1/0)"},
    {"Button", "imgui.Button('b', 3.4e38, 10)"},
    {"InvisibleButton", "imgui.InvisibleButton('b', 1/0, 10)"},
    {"Selectable", "imgui.Selectable('s', false, 0, 3.4e38, 10)"},
    {"Image", "imgui.Image(1, 3.4e38, 10)"},
    {"ImageButton", "imgui.ImageButton('i', 1, 0/0, 10)"},
    {"ProgressBar", "imgui.ProgressBar(0.5, 3.4e38, 10)"},
    {"VSliderFloat", "imgui.VSliderFloat('v', 3.4e38, 50, 0.5, 0, 1, '%.1f')"},
    {"VSliderInt", "imgui.VSliderInt('v', 1/0, 50, 1, 0, 5, '%d')"},
    {"ColorButton", "imgui.ColorButton('c', 1, 0, 0, 1, 0, 3.4e38, 10)"},
    {"SeparatorTextAfterAFarItem", "imgui.Button('b', 3.4e38, 10) imgui.SeparatorText('s')"},
};

class ImguiFarValues : public testing::TestWithParam<std::tuple<far_place, far_value>> {};

TEST_P(ImguiFarValues, AreNarrowedBeforeTheScrollbar) {
    const auto& [where, value] = GetParam();
    const std::string builder = std::string(where.open) + value.content + " " + where.close;
    const trap_case c{value.label, "", builder.c_str(), "max_x == max_x and max_x <= 2^25", 3};
    EXPECT_EQ(ravlo_test::run_bounded([&] { return RunFrames(c); }, kFarSeconds), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiFarValues,
                         testing::Combine(testing::ValuesIn(far_places), testing::ValuesIn(far_values)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + std::get<1>(info.param).label;
                         });

// A tab bar shrinks its tabs to fit in a loop that hands out the pixels it rounded off one at a
// time: a width beyond the int range left it more pixels than it could ever hand out.
struct tab_width {
    const char* label;
    const char* second_tab;  // Lua: the tab after SetNextItemWidth(width)
};

void PrintTo(const tab_width& c, std::ostream* out) { *out << c.label; }

const tab_width tab_widths[] = {
    {"TabItem", "if imgui.BeginTabItem('second') then imgui.EndTabItem() end"},
    {"TabItemButton", "imgui.TabItemButton('second')"},
};

class ImguiWideTabs : public testing::TestWithParam<std::tuple<tab_width, const char*>> {};

TEST_P(ImguiWideTabs, ShrinkToTheBar) {
    const auto& [tab, width] = GetParam();
    const std::string builder = std::string("if imgui.BeginTabBar('tabs') then imgui.TabItemButton('first') ") +
                                "imgui.SetNextItemWidth(" + width + ") " + tab.second_tab +
                                " w = imgui.GetItemRectSize() imgui.EndTabBar() end";
    const trap_case c{tab.label, "", builder.c_str(), "w > 0 and w < 500", 3};
    EXPECT_EQ(ravlo_test::run_bounded([&] { return RunFrames(c); }, kFarSeconds), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiWideTabs,
                         testing::Combine(testing::ValuesIn(tab_widths),
                                          testing::Values("1e30", "1/0", "3.4e38", "1e10", "2^31")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    ravlo_test::param_name(std::get<1>(info.param));
                         });

// ---- style values ---------------------------------------------------------------------------

struct style_value {
    const char* label;
    const char* value;    // Lua
    const char* stopped;  // the variables whose push Dear ImGui's own check stops, with the check
};

void PrintTo(const style_value& c, std::ostream* out) { *out << c.label; }

class ImguiStyleValues : public testing::TestWithParam<style_value> {};

// The name imgui.constant.StyleVar gives the variable.
std::string StyleVarName(const BoundLuaState& lua, int idx) {
    return lua.eval("(function() for name, v in pairs(imgui.constant.StyleVar) do if v == " + std::to_string(idx) +
                    " then return name end end end)()");
}

// Every style variable pushed with the value, in the form it holds, and then the windows and
// widgets that floor its sizes: a list box, a child window, a nested window, a table. Some
// values are misuses that Dear ImGui's own checks stop (a negative cell padding inverts a
// table's clip rectangle); none may go past them. What comes back: each variable whose frames
// such a check stopped, as "name: check;", or the first Lua error.
std::string PushEveryStyleVariable(const char* value) {
    BoundLuaState lua;
    std::string stopped;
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
            if (!outcome.assertion.empty()) {
                stopped += StyleVarName(lua, idx) + ": " + outcome.assertion + ";";
                break;
            }
            if (!outcome.lua_error.empty()) return "style variable " + i + ": " + outcome.lua_error;
        }
    }
    return stopped;
}

// A table's cells then have clip rectangles of negative size.
constexpr const char* kNegativeCellPadding =
    "CellPadding: Dear ImGui assertion failed: draw_cmd.ClipRect.x <= draw_cmd.ClipRect.z && "
    "draw_cmd.ClipRect.y <= draw_cmd.ClipRect.w (imgui_draw.cpp:499);";

TEST_P(ImguiStyleValues, AreNarrowedToWhatDearImguiFloors) {
    EXPECT_EQ(ravlo_test::run_bounded([] { return PushEveryStyleVariable(GetParam().value); }, kSeconds),
              GetParam().stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiStyleValues,
                         testing::Values(style_value{"Huge", "1e19", ""},
                                         style_value{"HugeNegative", "-1e19", kNegativeCellPadding},
                                         style_value{"NaN", "0/0", ""}, style_value{"Infinite", "1/0", ""},
                                         style_value{"NegativeInfinite", "-1/0", kNegativeCellPadding},
                                         style_value{"AtTheBound", "2^20", ""},
                                         style_value{"AtTheNegativeBound", "-2^20", kNegativeCellPadding}),
                         [](const auto& info) { return std::string(info.param.label); });

// A style value that is no number keeps the variable as it was, so the push still pairs with
// the script's pop; a number beyond the bound is narrowed to it. One number of a pair keeps
// its own component (these pairs' two components differ by default).
std::string PushWithoutANumber() {
    BoundLuaState lua;
    ArmedImguiContext imgui;
    ImGuiStyle before, pushed;
    const ravlo_test::frame_outcome outcome = imgui.frame(
        lua,
        "local V = imgui.constant.StyleVar imgui.PushStyleVar(V.FrameBorderSize, 0/0) "
        "imgui.PushStyleVar_2(V.FramePadding, 5, 0/0) imgui.PushStyleVar(V.FrameRounding, -1e19) "
        "imgui.PushStyleVarX(V.CellPadding, 0/0) imgui.PushStyleVarY(V.ItemSpacing, 0/0)",
        [&] { before = ImGui::GetStyle(); },
        [&] {
            pushed = ImGui::GetStyle();
            ImGui::PopStyleVar(5);
        });
    if (!outcome.lua_error.empty() || !outcome.assertion.empty()) return outcome.lua_error + outcome.assertion;
    if (pushed.FramePadding.x != 5.0f || pushed.FramePadding.y != before.FramePadding.y)
        return "padding " + std::to_string(pushed.FramePadding.y);
    if (pushed.FrameBorderSize != ImGuiStyle().FrameBorderSize) return "border " + std::to_string(pushed.FrameBorderSize);
    if (pushed.FrameRounding != -1048576.0f) return "rounding " + std::to_string(pushed.FrameRounding);
    if (before.CellPadding.x == before.CellPadding.y || pushed.CellPadding.x != before.CellPadding.x)
        return "cell padding x " + std::to_string(pushed.CellPadding.x);
    if (before.ItemSpacing.x == before.ItemSpacing.y || pushed.ItemSpacing.y != before.ItemSpacing.y)
        return "item spacing y " + std::to_string(pushed.ItemSpacing.y);
    return "";
}

TEST(ImguiStyleValue, WithoutANumberKeepsTheVariable) { EXPECT_EQ(ravlo_test::run_bounded(PushWithoutANumber, kSeconds), ""); }

// Three frames of the builder that must end, with nothing more to hold after them.
std::string ThreeFrames(const char* label, const std::string& builder) {
    return RunFrames({label, "", builder.c_str(), "true", 3});
}

// A scrollbar size pushed below zero under scrollbars that are shown: in a child whose content
// is wider and taller than it, and in a window made to show both.
std::string PushScrollbarSize(const char* value) {
    return ThreeFrames("ScrollbarSize",
                       std::string("imgui.PushStyleVar(imgui.constant.StyleVar.ScrollbarSize, ") + value + R"()
        imgui.BeginChild('child', 100, 100, 1, imgui.constant.WindowFlags.HorizontalScrollbar)
        imgui.Dummy(400, 400) imgui.EndChild()
        imgui.Begin('nested', nil, imgui.constant.WindowFlags.AlwaysHorizontalScrollbar +
            imgui.constant.WindowFlags.AlwaysVerticalScrollbar)
        imgui.Dummy(900, 900) imgui.End()
        imgui.PopStyleVar())");
}

class ImguiScrollbarSizes : public testing::TestWithParam<const char*> {};

TEST_P(ImguiScrollbarSizes, BelowZeroDrawNoScrollbarInstead) {
    EXPECT_EQ(ravlo_test::run_bounded([] { return PushScrollbarSize(GetParam()); }, kSeconds), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiScrollbarSizes, testing::Values("-1", "-14", "-2^20", "-1e19", "-1/0"));

// Column edges and clip rectangles a script may set out of order: left of the previous edge,
// past the next, below zero, inverted. The frame must still end.
std::string SetColumnEdges(const char* calls) {
    return ThreeFrames("ColumnEdges", std::string("imgui.Columns(3, 'cols') ") + calls +
                                          " imgui.Text('a') imgui.NextColumn() imgui.Text('b') imgui.NextColumn() "
                                          "imgui.Text('c') imgui.Columns(1)");
}

class ImguiColumnEdges : public testing::TestWithParam<const char*> {};

TEST_P(ImguiColumnEdges, OutOfOrderEndTheFrame) {
    EXPECT_EQ(ravlo_test::run_bounded([] { return SetColumnEdges(GetParam()); }, kSeconds), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, ImguiColumnEdges,
                         testing::Values("imgui.SetColumnOffset(1, 300) imgui.SetColumnOffset(2, 10)",
                                         "imgui.SetColumnOffset(2, 10) imgui.SetColumnOffset(1, 300)",
                                         "imgui.SetColumnOffset(1, -50)", "imgui.SetColumnOffset(3, -1e30)",
                                         "imgui.SetColumnWidth(0, -100) imgui.SetColumnWidth(1, -1/0)",
                                         "imgui.SetColumnWidth(1, 0/0) imgui.SetColumnOffset(2, 0/0)",
                                         "imgui.PushClipRect(300, 300, 10, 10, true) imgui.Text('x') imgui.PopClipRect()",
                                         "imgui.PushClipRect(0/0, 10, 1/0, -1/0, false) imgui.Text('x') imgui.PopClipRect()"));

}  // namespace
