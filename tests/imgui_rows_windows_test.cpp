// The window, layout, ID-stack and text rows run from Lua inside a real Dear ImGui frame, and
// inside a script window, where a script's misuse of them ends the window's frames with one
// line and never the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

#include "imgui.h"
#include "imgui_internal.h"
#include "tests/support/imgui_test_frame.h"
#include "tests/support/module_lua.h"
#include "tests/support/param_name.h"
#include "tests/support/plugin_fixture.h"
#include "tests/support/window_scripts.h"

namespace {

using ravlo_test::BoundLuaState;
using ravlo_test::ImguiTestContext;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives each case's label as its test name suffix, so every label in a suite has to be unique and
// made only of letters, digits and underscores, as gtest requires.
template <class Case>
std::string LabelOf(const testing::TestParamInfo<Case>& info) {
    return info.param.label;
}

// Pairs a Lua state bound to the imgui rows with a Dear ImGui context. shown_by runs a whole
// frame. run needs a frame that begin_frame has opened and end_frame will close. got reads globals
// once the frame is over.
class WindowRows : public testing::Test {
protected:
    // Runs the chunk as a builder and expects it to finish without a Lua error.
    std::string shown_by(const std::string& chunk) {
        // Collects the frame's shown text; it is returned even when the chunk fails, after the
        // failed expectation is recorded.
        std::string shown;
        EXPECT_EQ(imgui.frame(lua, chunk, &shown), "");
        return shown;
    }
    // Runs the chunk in the frame that is open.
    void run(const std::string& chunk) { EXPECT_EQ(lua.run(chunk), "") << chunk; }
    // Gives the Lua value of an expression as text, so results compare as strings such as "2
    // true".
    std::string got(const std::string& expression) { return lua.eval(expression); }

    // Declared before imgui, so the context is destroyed first and the state last.
    BoundLuaState lua;
    ImguiTestContext imgui;
};

// ---- results -------------------------------------------------------------------------------

struct result_case {
    const char* label;
    // The count helper returns select('#', ...) before the values, so trailing nil results are
    // counted too.
    const char* chunk;       // sets globals in a builder; count(...) gives its arguments' count first
    const char* expression;  // read after the frame
    // Compared as text against got(expression).
    const char* expected;
};

// Lets gtest print a failing case by its label instead of by its raw bytes.
void PrintTo(const result_case& c, std::ostream* out) { *out << c.label; }

class ResultsOfWindowRows : public WindowRows, public testing::WithParamInterface<result_case> {};

TEST_P(ResultsOfWindowRows, AreThoseOfTheirDeclaration) {
    // Prepends count so a chunk can write n, a, b = count(call()). For example, Begin('W', true)
    // gives n = 2 and then shown and open.
    shown_by(std::string("local function count(...) return select('#', ...), ... end\n") + GetParam().chunk);
    EXPECT_EQ(got(GetParam().expression), GetParam().expected) << GetParam().chunk;
}

// The counts show which results each form gives: a bare Show…Window gives none, and the form with
// a flag gives the flag back. GetColorU32_2(-1) reads back as 4294967295, the unsigned 32-bit
// value with every bit set, not as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsOfWindowRows,
    testing::Values(
        result_case{"BeginWithANameOnly", "n = count(imgui.Begin('W')) imgui.End()", "n", "1"},
        result_case{"BeginWithAnOpenFlag", "n, shown, open = count(imgui.Begin('W', true)) imgui.End()",
                    "n .. ' ' .. tostring(open)", "2 true"},
        result_case{"BeginWithNilAsTheFlag", "n, shown, open = count(imgui.Begin('W', nil)) imgui.End()",
                    "n .. ' ' .. tostring(open)", "2 false"},
        result_case{"ShowMetricsWindowBare", "n = count(imgui.ShowMetricsWindow())", "n", "0"},
        result_case{"ShowMetricsWindowWithAFlag", "n, open = count(imgui.ShowMetricsWindow(true))",
                    "n .. ' ' .. tostring(open)", "1 true"},
        result_case{"ShowDebugLogWindowBare", "n = count(imgui.ShowDebugLogWindow())", "n", "0"},
        result_case{"ShowDebugLogWindowWithAFlag", "n, open = count(imgui.ShowDebugLogWindow(true))",
                    "n .. ' ' .. tostring(open)", "1 true"},
        result_case{"ShowIDStackToolWindowBare", "n = count(imgui.ShowIDStackToolWindow())", "n", "0"},
        result_case{"ShowIDStackToolWindowWithAFlag", "n, open = count(imgui.ShowIDStackToolWindow(true))",
                    "n .. ' ' .. tostring(open)", "1 true"},
        result_case{"ShowAboutWindowBare", "n = count(imgui.ShowAboutWindow())", "n", "0"},
        result_case{"ShowAboutWindowWithNil", "n, open = count(imgui.ShowAboutWindow(nil))",
                    "n .. ' ' .. tostring(open)", "1 false"},
        result_case{"EndFrameReturnsNothing", "n = count(imgui.EndFrame())", "n", "0"},
        result_case{"GetColorU32OfOpaqueWhiteText", "c = imgui.GetColorU32(imgui.constant.Col.Text)", "c",
                    "4294967295"},
        result_case{"GetColorU32_2OfMinusOne", "c = imgui.GetColorU32_2(-1)", "c", "4294967295"},
        result_case{"GetFontTexUvWhitePixelIsTwoNumbers", "n = count(imgui.GetFontTexUvWhitePixel())", "n", "2"},
        result_case{"WindowSizeIsTwoNumbers", "w, h = imgui.GetWindowSize()",
                    "w .. ' ' .. h", "500 400"}),
    LabelOf<result_case>);

// ---- the ID stack --------------------------------------------------------------------------

struct id_case {
    const char* label;
    const char* expression;  // a Lua expression for an ID, in the builder's window
    // Called while the frame is still open and after the Lua row has run, so both IDs come from
    // the same window's ID stack. The captureless lambdas below turn into plain function pointers.
    ImGuiID (*expected)();   // Dear ImGui's ID in the same window
};

void PrintTo(const id_case& c, std::ostream* out) { *out << c.label; }

class IdRows : public WindowRows, public testing::WithParamInterface<id_case> {};

// The current window here is the frame's own window, which holds the builder's ID stack.
TEST_P(IdRows, GiveDearImGuisUnsignedIds) {
    imgui.begin_frame();
    run(std::string("id = ") + GetParam().expression);
    // Must be read before end_frame, since afterwards there is no current window to hash in.
    const ImGuiID expected = GetParam().expected();
    imgui.end_frame();
    // ImGuiID is unsigned, so std::to_string prints it the way Lua must show it, never as a
    // negative number.
    EXPECT_EQ(got("id"), std::to_string(expected));
}

// Pushes, hashes the text under that entry and pops, leaving the stack as it was found. This
// mirrors the Lua closures in the push cases below.
ImGuiID PushedThenGot(void (*push)(), const char* text) {
    push();
    const ImGuiID id = ImGui::GetID(text);
    ImGui::PopID();
    return id;
}

// Numbers given to GetID hash as their text ("10"). GetID_1 and PushID_1 truncate toward zero, so
// 2.9 gives 2 and -2.9 gives -2. The second text of the _2 forms does not shorten the hashed
// string.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdRows,
    testing::Values(
        id_case{"GetIDOfAText", "imgui.GetID('Flaps')", [] { return ImGui::GetID("Flaps"); }},
        id_case{"GetIDOfANumberIsOfItsText", "imgui.GetID(10)", [] { return ImGui::GetID("10"); }},
        id_case{"GetID_1TruncatesTowardZero", "imgui.GetID_1(2.9)", [] { return ImGui::GetID(2); }},
        id_case{"GetID_1TruncatesNegativesTowardZero", "imgui.GetID_1(-2.9)", [] { return ImGui::GetID(-2); }},
        id_case{"GetID_2IgnoresTheSecondText", "imgui.GetID_2('Flaps', 'Fl')", [] { return ImGui::GetID("Flaps"); }},
        id_case{"GetID_2HashesTheWholeString", "imgui.GetID_2('a\\0b', '')",
                [] {
                    // The array holds four bytes, the terminator included. Ending at text + 3
                    // hashes 'a', the zero byte and 'b', so the embedded zero counts.
                    const char text[] = "a\0b";
                    return ImGui::GetID(text, text + 3);
                }},
        id_case{"PushIDThenGetID",
                "(function() imgui.PushID('Gear') local id = imgui.GetID('x') imgui.PopID() return id end)()",
                [] { return PushedThenGot([] { ImGui::PushID("Gear"); }, "x"); }},
        id_case{"PushID_1TruncatesTowardZero",
                "(function() imgui.PushID_1(-2.9) local id = imgui.GetID('x') imgui.PopID() return id end)()",
                [] { return PushedThenGot([] { ImGui::PushID(-2); }, "x"); }},
        id_case{"PushID_2IgnoresTheSecondText",
                "(function() imgui.PushID_2('Gear', 'G') local id = imgui.GetID('x') imgui.PopID() return id end)()",
                [] { return PushedThenGot([] { ImGui::PushID("Gear"); }, "x"); }}),
    LabelOf<id_case>);

// Collects 192 IDs, 64 names in each of three forms, and checks that none is negative, that some
// lie above 2^31 and that all fit in 32 bits. Together these show the IDs arrive as unsigned
// values.
TEST_F(WindowRows, IdsAreNeverNegative) {
    shown_by(R"(
        low, high = math.huge, 0
        for i = 1, 64 do
            for _, id in ipairs({imgui.GetID('n' .. i), imgui.GetID_1(i), imgui.GetID_2('n' .. i, '')}) do
                low, high = math.min(low, id), math.max(high, id)
            end
        end)");
    EXPECT_EQ(got("low >= 0"), "true");
    EXPECT_EQ(got("high > 2^31"), "true");
    EXPECT_EQ(got("high <= 2^32 - 1"), "true");
}

// ---- windows and child windows -------------------------------------------------------------

struct child_case {
    const char* label;
    const char* begin;         // a BeginChild call
    // The child flags Dear ImGui keeps for the child.
    ImGuiChildFlags flags;     // the child's flags after it
    ImVec2 size;               // (0, 0): the default, all the space available
};

void PrintTo(const child_case& c, std::ostream* out) { *out << c.label; }

class ChildRows : public WindowRows, public testing::WithParamInterface<child_case> {};

// One number after the ID is taken as child flags. The size is used only when both of its numbers
// are present.
TEST_P(ChildRows, ReadTheSizeOnlyWhenBothNumbersAreThere) {
    imgui.begin_frame();
    // Read in the parent before BeginChild, since a default size of (0, 0) gives the child exactly
    // this space.
    const ImVec2 available = ImGui::GetContentRegionAvail();
    run(GetParam().begin);
    // Read before EndChild, while the child is still the current window; afterwards the parent is
    // current again.
    const ImGuiWindow* child = ImGui::GetCurrentWindow();
    const ImGuiWindowFlags flags = child->Flags;
    const ImGuiChildFlags child_flags = child->ChildFlags;
    const ImVec2 size = child->Size;
    run("imgui.EndChild()");
    imgui.end_frame();

    // Stops the case if the call did not open a child, because the later checks would then be
    // reading the wrong window.
    ASSERT_TRUE(flags & ImGuiWindowFlags_ChildWindow);
    EXPECT_EQ(child_flags, GetParam().flags);
    // A positive width means the case gave a size; otherwise the child should fill the space read
    // before it.
    const ImVec2 expected = GetParam().size.x > 0 ? GetParam().size : available;
    EXPECT_EQ(size.x, expected.x);
    EXPECT_EQ(size.y, expected.y);
    // The window kinds that no popup, tooltip or menu stack holds never reach Dear ImGui.
    EXPECT_EQ(flags & (ImGuiWindowFlags_Popup | ImGuiWindowFlags_Modal | ImGuiWindowFlags_Tooltip |
                       ImGuiWindowFlags_ChildMenu),
              0);
}

// The first number of BeginChild_4 is its ID. A lone 1 after it, or after the name, is the Borders
// child flag. The last case passes all four popup-like window flags, and the child must carry none
// of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildRows,
    testing::Values(
        child_case{"BeginChildOneNumberIsTheChildFlags", "imgui.BeginChild('c', 1)", ImGuiChildFlags_Borders, {}},
        child_case{"BeginChild_4OneNumberIsTheChildFlags", "imgui.BeginChild_4(7, 1)", ImGuiChildFlags_Borders, {}},
        child_case{"BeginChildTwoNumbersAreTheSize", "imgui.BeginChild('c', 120, 40)", 0, {120, 40}},
        child_case{"BeginChild_4TwoNumbersAreTheSize", "imgui.BeginChild_4(7, 120, 40, 1)", ImGuiChildFlags_Borders,
                   {120, 40}},
        child_case{"BeginChildDropsPopupKinds",
                   "local w = imgui.constant.WindowFlags "
                   "imgui.BeginChild('c', 0, 0, 0, w.Popup + w.Modal + w.Tooltip + w.ChildMenu)",
                   0, {}}),
    LabelOf<child_case>);

struct pos_case {
    const char* label;
    const char* arguments;  // of SetNextWindowPos, for a window of 200 x 100
    // The window's top-left expected after the second frame.
    ImVec2 pos;
};

void PrintTo(const pos_case& c, std::ostream* out) { *out << c.label; }

class NextWindowPos : public WindowRows, public testing::WithParamInterface<pos_case> {};

TEST_P(NextWindowPos, TakesThePivotOnlyWithBothNumbers) {
    // Fixes the size at 200 x 100 so the pivot's offset is known. For example, pivot (0.5, 0.5) at
    // (300, 200) places the corner at (300 - 100, 200 - 50) = (200, 150).
    const std::string builder = std::string("imgui.SetNextWindowSize(200, 100) imgui.SetNextWindowPos(") +
                                GetParam().arguments +
                                ") imgui.Begin('Placed') x, y = imgui.GetWindowPos() imgui.End()";
    shown_by(builder);  // a window placed by its pivot has its size, and so its place, a frame late
    shown_by(builder);
    const ImVec2 pos = GetParam().pos;
    EXPECT_EQ(got("x .. ' ' .. y"), std::to_string(int(pos.x)) + " " + std::to_string(int(pos.y)));
}

// A pivot needs both of its numbers. A lone 0.5 leaves the window at the position as given.
INSTANTIATE_TEST_SUITE_P(Cases, NextWindowPos,
                         testing::Values(pos_case{"PositionOnly", "300, 200", {300, 200}},
                                         pos_case{"OneNumberOfThePivotIsIgnored", "300, 200, 0, 0.5", {300, 200}},
                                         pos_case{"BothNumbersOfThePivot", "300, 200, 0, 0.5, 0.5", {200, 150}}),
                         LabelOf<pos_case>);

// The window that runs the builder ends its own frame.
TEST_F(WindowRows, EndFrameLeavesTheFrameToItsWindow) {
    imgui.begin_frame();
    run("imgui.EndFrame()");
    // Read straight after the Lua EndFrame: the frame scope must still be open for the row that
    // follows.
    const bool still_in_frame = GImGui->WithinFrameScope;
    run("imgui.Text('after EndFrame')");
    const std::string shown = imgui.end_frame();
    EXPECT_TRUE(still_in_frame);
    // The text drawn after EndFrame still reaches the frame's shown output.
    EXPECT_TRUE(Contains(shown, "after EndFrame")) << shown;
}

// ---- style and item stacks -----------------------------------------------------------------

struct indexed_row {
    const char* label;
    const char* call;        // the call up to its index
    const char* rest;        // the arguments after the index
    const char* family;      // of the index's constants
    // The constant's name under its family, for example Col.Text.
    const char* valid;       // an index the row takes
};

struct index_value {
    const char* label;
    // "valid" stands for row.valid in the row's family.
    const char* index;  // Lua source; "COUNT" stands for the family's count
};

// Combines every row with every index value, seven rows by five values, into 35 cases.
class IndexedRows : public WindowRows, public testing::WithParamInterface<std::tuple<indexed_row, index_value>> {};

// A refused index pushes nothing and gives the default result; a valid one pushes one entry.
TEST_P(IndexedRows, TakeOnlyIndicesInTheirTable) {
    const auto& [row, value] = GetParam();
    std::string index = value.index;
    if (index == "COUNT") index = std::string("imgui.constant.") + row.family + ".COUNT";
    if (index == "valid") index = std::string("imgui.constant.") + row.family + "." + row.valid;
    // Tested on the original text, since index has already been rewritten to Lua source.
    const bool valid = std::string(value.index) == "valid";

    imgui.begin_frame();
    // Stack sizes before the call, so the differences count only what this one call pushed.
    const int colours = GImGui->ColorStack.Size, variables = GImGui->StyleVarStack.Size;
    run(std::string("result = ") + row.call + "(" + index + row.rest + ")");
    const int pushed_colours = GImGui->ColorStack.Size - colours;
    const int pushed_variables = GImGui->StyleVarStack.Size - variables;
    // Pops exactly the measured pushes, which may be zero, so end_frame finds both stacks as they
    // began.
    run("imgui.PopStyleColor(" + std::to_string(pushed_colours) + ") imgui.PopStyleVar(" +
        std::to_string(pushed_variables) + ")");
    imgui.end_frame();
    const int pushed = pushed_colours + pushed_variables;

    // GetColorU32 pushes nothing, so it is judged by its result instead: a colour for a valid
    // index, 0 for a refused one.
    const bool pushes = std::string(row.call).find("Push") != std::string::npos;
    EXPECT_EQ(pushed, valid && pushes ? 1 : 0);
    if (!pushes) {
        EXPECT_EQ(got("result ~= 0"), valid ? "true" : "false");
    }
}

const indexed_row indexed_rows[] = {
    {"PushStyleColor", "imgui.PushStyleColor", ", -1", "Col", "Text"},
    {"PushStyleColor_2", "imgui.PushStyleColor_2", ", 1, 1, 1, 1", "Col", "Text"},
    {"GetColorU32", "imgui.GetColorU32", "", "Col", "Text"},
    {"PushStyleVar", "imgui.PushStyleVar", ", 0.5", "StyleVar", "Alpha"},
    {"PushStyleVar_2", "imgui.PushStyleVar_2", ", 4, 4", "StyleVar", "WindowPadding"},
    {"PushStyleVarX", "imgui.PushStyleVarX", ", 4", "StyleVar", "WindowPadding"},
    {"PushStyleVarY", "imgui.PushStyleVarY", ", 4", "StyleVar", "WindowPadding"},
};

// -1, the family's COUNT (one past its last constant), 2^32 and 2^53 all lie outside every table.
const index_value index_values[] = {
    {"Valid", "valid"}, {"MinusOne", "-1"}, {"Count", "COUNT"}, {"Huge", "2^53"}, {"TwoTo32", "2^32"},
};

INSTANTIATE_TEST_SUITE_P(Cases, IndexedRows,
                         testing::Combine(testing::ValuesIn(indexed_rows), testing::ValuesIn(index_values)),
                         [](const testing::TestParamInfo<std::tuple<indexed_row, index_value>>& info) {
                             // Joins the row and value labels, for example PushStyleVar_Huge.
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

struct style_var_case {
    const char* label;
    const char* push;  // a push whose form may not fit its variable
    // Whether Dear ImGui accepts the push.
    bool pushed;
};

void PrintTo(const style_var_case& c, std::ostream* out) { *out << c.label; }

class StyleVarForms : public WindowRows, public testing::WithParamInterface<style_var_case> {};

// Dear ImGui refuses a form that does not fit the variable; a pop gives the style back whole.
TEST_P(StyleVarForms, PushOnlyTheFormOfTheirVariable) {
    imgui.begin_frame();
    // A copy of the whole style. memcmp then catches a change in any field, and the later pop must
    // bring every byte back.
    const ImGuiStyle before = ImGui::GetStyle();
    const int depth = GImGui->StyleVarStack.Size;
    run(std::string("local v = imgui.constant.StyleVar ") + GetParam().push);
    // The measured depth, not the expected one, decides how many entries the pop removes, so the
    // stack stays balanced even when a case fails.
    const int pushed = GImGui->StyleVarStack.Size - depth;
    const bool changed = std::memcmp(&before, &ImGui::GetStyle(), sizeof before) != 0;
    run("imgui.PopStyleVar(" + std::to_string(pushed) + ")");
    const bool restored = std::memcmp(&before, &ImGui::GetStyle(), sizeof before) == 0;
    imgui.end_frame();

    EXPECT_EQ(pushed, GetParam().pushed ? 1 : 0);
    EXPECT_EQ(changed, GetParam().pushed);
    EXPECT_TRUE(restored);
}

// PushStyleVar fits float variables only. The _2 form fits vector variables, and the X and Y forms
// set one axis of a vector variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, StyleVarForms,
    testing::Values(style_var_case{"FloatOfAFloat", "imgui.PushStyleVar(v.Alpha, 0.5)", true},
                    style_var_case{"FloatOfAVector", "imgui.PushStyleVar(v.WindowPadding, 4)", false},
                    style_var_case{"VectorOfAVector", "imgui.PushStyleVar_2(v.WindowPadding, 4, 2)", true},
                    style_var_case{"VectorOfAFloat", "imgui.PushStyleVar_2(v.Alpha, 0.5, 0.5)", false},
                    style_var_case{"XOfAVector", "imgui.PushStyleVarX(v.ItemSpacing, 1)", true},
                    style_var_case{"YOfAFloat", "imgui.PushStyleVarY(v.Alpha, 0.5)", false}),
    LabelOf<style_var_case>);

struct item_flag_case {
    const char* label;
    const char* push;       // arguments of PushItemFlag
    ImGuiItemFlags set;     // bits set in the current item flags after it
    ImGuiItemFlags cleared;  // bits cleared
};

void PrintTo(const item_flag_case& c, std::ostream* out) { *out << c.label; }

class ItemFlagRows : public WindowRows, public testing::WithParamInterface<item_flag_case> {};

// The low six bits, bits 0 to 5: (1 << 6) - 1 = 63.
constexpr ImGuiItemFlags kPublicItemFlags = (1 << 6) - 1;

// Only the public item flags reach Dear ImGui's stack: its own ones (a multi-select item)
// would have the next widget use state that no script can set up.
TEST_P(ItemFlagRows, SetOnlyThePublicFlags) {
    imgui.begin_frame();
    const ImGuiItemFlags base = GImGui->CurrentItemFlags;
    run(std::string("local f = imgui.constant.ItemFlags imgui.PushItemFlag(") + GetParam().push + ")");
    const ImGuiItemFlags pushed = GImGui->CurrentItemFlags;
    // Two widgets run under the pushed flags before the pop, so the pushed state is actually used
    // by items.
    run("imgui.Checkbox('Gear', false) imgui.Button('Flaps') imgui.PopItemFlag()");
    const ImGuiItemFlags popped = GImGui->CurrentItemFlags;
    imgui.end_frame();

    // For example, ClearsAFlag expects base with AutoClosePopups removed, and
    // EveryBitSetsThePublicOnes expects base | 63.
    EXPECT_EQ(pushed, (base | GetParam().set) & ~GetParam().cleared);
    EXPECT_EQ(popped, base);
}

// -1 has every bit set, but only the six public bits change the flags. The bits in the last two
// cases lie beyond that mask and leave the flags at base.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemFlagRows,
    testing::Values(item_flag_case{"SetsAFlag", "f.NoTabStop, true", ImGuiItemFlags_NoTabStop, 0},
                    item_flag_case{"ClearsAFlag", "f.AutoClosePopups, false", 0, ImGuiItemFlags_AutoClosePopups},
                    item_flag_case{"EveryBitSetsThePublicOnes", "-1, true", kPublicItemFlags, 0},
                    item_flag_case{"EveryBitClearsThePublicOnes", "-1, false", 0, kPublicItemFlags},
                    item_flag_case{"MultiSelectIsDropped", "2^22, true", 0, 0},
                    item_flag_case{"DisabledIsDropped", "2^10, true", 0, 0}),
    LabelOf<item_flag_case>);

struct font_scale_case {
    const char* label;
    const char* scale;  // Lua source
    // A times of 1 means the font size stays as it was.
    float times;        // the font size after, in default sizes, up to Dear ImGui's largest
};

void PrintTo(const font_scale_case& c, std::ostream* out) { *out << c.label; }

class WindowFontScale : public WindowRows, public testing::WithParamInterface<font_scale_case> {};

TEST_P(WindowFontScale, ScalesTheFontUpToTheLargestSize) {
    imgui.begin_frame();
    const float base = ImGui::GetFontSize();
    run(std::string("imgui.SetWindowFontScale(") + GetParam().scale + ") size = imgui.GetFontSize()");
    imgui.end_frame();
    // Both sides pass through Lua, so they are formatted alike. The expected size is capped at
    // IMGUI_FONT_SIZE_MAX, so 1e30 and math.huge both end at the cap.
    EXPECT_EQ(got("size"), got(std::to_string(std::min(base * GetParam().times, IMGUI_FONT_SIZE_MAX))));
}

// 0/0 is NaN, and the case expects the font size to stay as it was.
INSTANTIATE_TEST_SUITE_P(Cases, WindowFontScale,
                         testing::Values(font_scale_case{"Double", "2", 2}, font_scale_case{"Huge", "1e30", 1e30f},
                                         font_scale_case{"Infinity", "math.huge", 1e30f},
                                         font_scale_case{"NaNIsRefused", "0/0", 1}),
                         LabelOf<font_scale_case>);

// ---- in a script window --------------------------------------------------------------------

using ravlo_test::count_of;
using ravlo_test::near;
using ravlo_test::pixel_at;

// A 400 x 300 ImGui window at desktop (100, 680); its builder draws a green 100 x 40 button at
// the window padding, around desktop (158, 952), and then runs `body`.
std::string panel(const std::string& body) {
    // Keeps the build count in a global that the tests read. Giving the same green to the normal,
    // hovered and active button colours keeps the sampled pixel green whatever the cursor does.
    // The three pops come before body, so body starts with the colour stack as the frame set it.
    return R"(
g = float_wnd_create(400, 300, 1, true)
builds = 0
float_wnd_set_imgui_builder(g, function()
    builds = builds + 1
    local Col = imgui.constant.Col
    imgui.PushStyleColor(Col.Button, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonHovered, 0xFF00FF00)
    imgui.PushStyleColor(Col.ButtonActive, 0xFF00FF00)
    imgui.Button("Go", 100, 40)
    imgui.PopStyleColor(3)
    )" + body + R"(
end)
)";
}

// The colour the button is drawn in, checked at its sampled pixel.
constexpr ravlo_test::rgb green{0, 255, 0};

class WindowRowsInAWindow : public ravlo_test::flying_module {};

TEST_F(WindowRowsInAWindow, EndFrameLeavesTheWindowDrawing) {
    // The builder calls EndFrame and then draws more text.
    fly(panel("imgui.EndFrame() imgui.Text('after')"));
    plane.run_frames(2);
    EXPECT_EQ(plane.log().find("Lua imgui error"), std::string::npos) << plane.log();
    // A count of 3 shows the builder kept being called in frames after it had called EndFrame.
    EXPECT_EQ(ravlo_test::global_number("builds"), 3);
    // The button is still drawn, so the window's frame was not cut short.
    EXPECT_TRUE(near(pixel_at(158, 952), green)) << pixel_at(158, 952);
}

struct misuse_case {
    const char* builder_code;
    // Must appear once in the log, inside the single error line.
    const char* reported;  // part of the one "Lua imgui error: " line
};

void PrintTo(const misuse_case& c, std::ostream* out) { *out << c.builder_code; }

// Each case builds its own plugin fixture from the panel, so no failed window carries over to the
// next case.
class WindowRowsMisused : public testing::TestWithParam<misuse_case> {};

// Over three frames, the first misuse logs one error line, the builder is never called again
// (builds stays 1), and the button's pixel goes back to the desktop colour. The shared Lua state
// still runs other code afterwards.
TEST_P(WindowRowsMisused, EndTheWindowsFramesWithOneLine) {
    ravlo_test::plugin_fixture plane{{{"a", panel(GetParam().builder_code)}}};
    plane.start();
    plane.begin_flight();
    plane.run_frames(3);
    const std::string log = plane.log();
    EXPECT_EQ(count_of(log, "Lua imgui error: "), 1u) << log;
    EXPECT_EQ(count_of(log, GetParam().reported), 1u) << log;
    EXPECT_EQ(ravlo_test::global_number("builds"), 1) << log;
    EXPECT_TRUE(near(pixel_at(158, 952), ravlo_test::desktop_rgb)) << pixel_at(158, 952);
    EXPECT_EQ(ravlo_test::run_lua("print('still running')"), "");
    EXPECT_EQ(count_of(plane.log(), "still running"), 1u);
}

// Each reported text is the message Dear ImGui gives for that misuse, taken from its check. Case
// names are derived from the builder code.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRowsMisused,
    testing::Values(
        // Scripts push no fonts: the pop takes the frame's own entry, and the frame's end finds none.
        misuse_case{"imgui.PopFont()", "Calling PopFont() too many times!"},
        misuse_case{"imgui.EndGroup()", "Mismatched BeginGroup()/EndGroup() calls"},
        misuse_case{"imgui.EndChild()", "ImGuiWindowFlags_ChildWindow"},
        misuse_case{"imgui.PopID()", "Calling PopID() too many times!"},
        misuse_case{"imgui.PopItemFlag()", "Calling PopItemFlag() too many times!"},
        misuse_case{"imgui.PushStyleVar(imgui.constant.StyleVar.WindowPadding, 4)",
                    "Calling PushStyleVar() variant with wrong type!"},
        misuse_case{"imgui.SetWindowFontScale(0)", "scale > 0.0f"},
        misuse_case{"imgui.BeginChild_4(0) imgui.EndChild()", "id != 0"}),
    [](const auto& info) { return ravlo_test::param_name(info.param.builder_code); });

}  // namespace
