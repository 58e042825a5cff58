// The widget rows inside a real Dear ImGui frame: formats that must never reach Dear ImGui's
// formatter, Combo's zero-separated items, optional arguments that shift the slots after
// them, pointer results, tree levels, and links that must open nothing here.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "imgui.h"
#include "imgui_internal.h"
#include "tests/support/imgui_test_frame.h"

namespace {

using ravlo_test::BoundLuaState;
using ravlo_test::ImguiTestContext;

// An empty part is always found, because find("") returns 0, so callers skip the check when they
// have nothing to look for.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Replaces every occurrence of `from`, not just the first. For example, Replace("DragInt('d', 7,
// 1, 0, 0, FORMAT)", "FORMAT", "'%s'") puts the Lua string literal '%s' where FORMAT stood.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The next search starts just past the text that was put in. A `to` that itself contains
    // `from` is therefore not searched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Each test gets its own Lua state and Dear ImGui context as members. The helpers below run Lua
// chunks as builders inside frames and read Lua globals back as text.
class ImguiWidgetRows : public testing::Test {
protected:
    // Runs the chunk as a builder and expects it to finish without a Lua error.
    std::string shown_by(const std::string& chunk) {
        std::string shown;
        // EXPECT rather than ASSERT lets the test go on and compare whatever the frame showed,
        // even after a Lua error. The chunk is printed with the failure.
        EXPECT_EQ(imgui.frame(lua, chunk, &shown), "") << chunk;
        return shown;
    }
    // Runs the chunk in the frame that is open.
    void run(const std::string& chunk) { EXPECT_EQ(lua.run(chunk), "") << chunk; }
    // Gives the expression's value as text, so tests compare against forms such as "true", "-1" or
    // "2147483647".
    std::string got(const char* expression) { return lua.eval(expression); }

    // Runs the builder until its window takes clicks (a new window is hidden in its first
    // frame), clicks where `where` says right after the builder ran, and runs it once more
    // after the release. Gives what that last frame showed.
    template <class Where>
    std::string click_at(const std::string& builder, Where where) {
        // This first frame only brings the builder's window into being. Clicks aimed at it in this
        // frame would be lost.
        EXPECT_EQ(imgui.frame(lua, builder), "");
        // The frame is opened by hand so that `where` runs right after the builder. The last
        // item's rectangle is then still that of the builder's last widget.
        imgui.begin_frame();
        EXPECT_EQ(lua.run(builder), "");
        const ImVec2 point = where();
        // Input events are only queued here. They take effect in the frames that follow, so the
        // frame must end before they are added.
        imgui.end_frame();
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(point.x, point.y);
        io.AddMouseButtonEvent(0, true);
        // The press is seen in this frame and the release in the next. Buttons and links report
        // their click on the release frame, which is why both frames run the builder.
        EXPECT_EQ(imgui.frame(lua, builder), "");
        io.AddMouseButtonEvent(0, false);
        EXPECT_EQ(imgui.frame(lua, builder), "");
        // A further frame is run to capture what the window shows once the click has taken effect,
        // such as an opened Combo list.
        return shown_by(builder);
    }
    // Clicks the last item the builder made, at the given fraction of its size.
    std::string click_last_item(const std::string& builder, ImVec2 fraction = ImVec2(0.5f, 0.5f)) {
        // The fraction is captured by value and applied to the item rectangle read inside the
        // hand-run frame. With min (10, 20), max (110, 40) and the default (0.5, 0.5), the click
        // lands at (60, 30).
        return click_at(builder, [fraction] {
            const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
            return ImVec2(min.x + (max.x - min.x) * fraction.x, min.y + (max.y - min.y) * fraction.y);
        });
    }

    BoundLuaState lua;
    ImguiTestContext imgui;
};

// ---- formats for one value -----------------------------------------------------------------

struct format_row {
    const char* label;
    // FORMAT is replaced with the Lua source of each unfit format, so one row yields one chunk per
    // format.
    const char* call;       // Lua, with FORMAT where the format under test goes
    // Run first in the same fixture. Its whole output is what the call with the unfit format must
    // match.
    const char* reference;  // the same widget with Dear ImGui's default for that format
};

struct unfit_format {
    const char* label;
    // Lua source, not a C string: "'%s'" becomes a Lua string, and "{}" passes a table where a
    // text is expected.
    const char* text;  // Lua source
};

// The cross product of the 13 widget rows and the 7 unfit formats gives 91 tests.
class ImguiUnfitFormat : public ImguiWidgetRows,
                         public testing::WithParamInterface<std::tuple<format_row, unfit_format>> {};

// For example, DragFloat with '%s' must show exactly what DragFloat with '%.3f' shows. The unfit
// format is neither passed to the formatter nor turned into an error.
TEST_P(ImguiUnfitFormat, ShowsTheValueAsTheDefaultFormatDoes) {
    const auto& [row, format] = GetParam();
    const std::string expected = shown_by(row.reference);
    EXPECT_EQ(shown_by(Replace(row.call, "FORMAT", format.text)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiUnfitFormat,
    testing::Combine(
        testing::Values(
            format_row{"DragFloat", "imgui.DragFloat('d', 0.5, 1, 0, 0, FORMAT)",
                       "imgui.DragFloat('d', 0.5, 1, 0, 0, '%.3f')"},
            format_row{"DragFloatRange2", "imgui.DragFloatRange2('r', 0.5, 1.5, 1, 0, 0, FORMAT)",
                       "imgui.DragFloatRange2('r', 0.5, 1.5, 1, 0, 0, '%.3f')"},
            format_row{"DragFloatRange2Max", "imgui.DragFloatRange2('r', 0.5, 1.5, 1, 0, 0, '%.1f', FORMAT)",
                       "imgui.DragFloatRange2('r', 0.5, 1.5, 1, 0, 0, '%.1f')"},
            format_row{"DragInt", "imgui.DragInt('d', 7, 1, 0, 0, FORMAT)", "imgui.DragInt('d', 7, 1, 0, 0, '%d')"},
            format_row{"DragIntRange2", "imgui.DragIntRange2('r', 7, 9, 1, 0, 0, FORMAT)",
                       "imgui.DragIntRange2('r', 7, 9, 1, 0, 0, '%d')"},
            format_row{"DragIntRange2Max", "imgui.DragIntRange2('r', 7, 9, 1, 0, 0, '%03d', FORMAT)",
                       "imgui.DragIntRange2('r', 7, 9, 1, 0, 0, '%03d')"},
            format_row{"SliderFloat", "imgui.SliderFloat('s', 0.5, 0, 1, FORMAT)",
                       "imgui.SliderFloat('s', 0.5, 0, 1, '%.3f')"},
            format_row{"SliderAngle", "imgui.SliderAngle('a', 1, -360, 360, FORMAT)",
                       "imgui.SliderAngle('a', 1, -360, 360, '%.0f deg')"},
            format_row{"SliderInt", "imgui.SliderInt('s', 7, 0, 10, FORMAT)", "imgui.SliderInt('s', 7, 0, 10, '%d')"},
            format_row{"VSliderFloat", "imgui.VSliderFloat('v', 30, 90, 0.5, 0, 1, FORMAT)",
                       "imgui.VSliderFloat('v', 30, 90, 0.5, 0, 1, '%.3f')"},
            format_row{"VSliderInt", "imgui.VSliderInt('v', 30, 90, 7, 0, 10, FORMAT)",
                       "imgui.VSliderInt('v', 30, 90, 7, 0, 10, '%d')"},
            format_row{"InputFloat", "imgui.InputFloat('f', 0.5, 0, 0, FORMAT)",
                       "imgui.InputFloat('f', 0.5, 0, 0, '%.3f')"},
            format_row{"Value_3", "imgui.Value_3('v', 0.5, FORMAT)", "imgui.Value_3('v', 0.5)"}),
        testing::Values(unfit_format{"String", "'%s'"}, unfit_format{"Count", "'%n'"},
                        unfit_format{"TwoConversions", "'%d%d'"}, unfit_format{"StarWidth", "'%*d'"},
                        unfit_format{"HugePrecision", "'%.999999f'"}, unfit_format{"LonePercent", "'%'"},
                        unfit_format{"NotAText", "{}"})),
    [](const testing::TestParamInfo<std::tuple<format_row, unfit_format>>& info) {
        // Names come out like "DragFloat_String". Both labels must hold only letters, digits and
        // underscores to make a valid test name.
        return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
    });

struct shown_case {
    const char* label;
    const char* chunk;
    // Must be non-empty for the check to mean anything, since an empty text is contained in
    // everything.
    const char* shown;      // must appear in what the frame showed
    const char* not_shown;  // must not, unless empty
};

// Lets a failing case print its label instead of the raw bytes of the struct.
void PrintTo(const shown_case& c, std::ostream* out) { *out << c.label; }

class ImguiWidgetShown : public ImguiWidgetRows, public testing::WithParamInterface<shown_case> {};

TEST_P(ImguiWidgetShown, ShowsWhatTheArgumentsAsk) {
    const std::string shown = shown_by(GetParam().chunk);
    EXPECT_TRUE(Contains(shown, GetParam().shown)) << shown;
    // An empty not_shown means there is nothing to rule out. Contains would report an empty text
    // as present.
    if (*GetParam().not_shown) {
        EXPECT_FALSE(Contains(shown, GetParam().not_shown)) << shown;
    }
}

// Worked values: SliderAngle takes radians, so 1 shows as 57 under the default '%.0f deg'. Value_3
// builds "%s: " followed by the format into 64 bytes: '%.1f' plus 55 dots is 59 characters, and
// with the 4 of "%s: " and the terminator that is exactly 64. One more dot gives 65, so the
// default format is used and "0.500" shows. ProgressBar's text replaces its own "50%". TreeNode
// labels keep their percent signs, and the trailing argument is never formatted in.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiWidgetShown,
    testing::Values(
        shown_case{"DragFloatFormatIsUsed", "imgui.DragFloat('d', 0.5, 1, 0, 0, '%.1f kt')", "0.5 kt", ""},
        // The format's slot is read as v_speed; v_min and v_max keep 0 and the format is missing.
        shown_case{"DragFloatFormatTooEarlyIsSpeed", "imgui.DragFloat('d', 0.5, '%.1f kt')", "0.500", "kt"},
        shown_case{"DragIntFormatIsUsed", "imgui.DragInt('d', 7, 1, 0, 0, '%03d ft')", "007 ft", ""},
        shown_case{"DragFloatRange2UpperFormat", "imgui.DragFloatRange2('r', 0.5, 1.5, 1, 0, 0, '%.1f', '%.2f max')",
                   "1.50 max", ""},
        shown_case{"DragIntRange2UpperFormat", "imgui.DragIntRange2('r', 7, 9, 1, 0, 0, '%d', '%03d max')",
                   "009 max", ""},
        shown_case{"SliderAngleDefaultFormat", "imgui.SliderAngle('a', 1)", "57 deg", ""},
        shown_case{"ValueFloatFormat", "imgui.Value_3('v', 0.5, '%.1f%%')", "v: 0.5%", ""},
        // Dear ImGui puts "%s: " and the float format into 64 bytes: 59 characters fit, 60 do not.
        shown_case{"ValueFloatFormatThatFits", "imgui.Value_3('v', 0.5, '%.1f' .. string.rep('.', 55))", "v: 0.5...",
                   ""},
        shown_case{"ValueFloatFormatTooLong", "imgui.Value_3('v', 0.5, '%.1f' .. string.rep('.', 56))", "v: 0.500",
                   "..."},
        shown_case{"ValueUnsigned", "imgui.Value_2_2('u', 7)", "u: 7", ""},
        shown_case{"ProgressBarOverlayAfterAFraction", "imgui.ProgressBar(0.5, 'half')", "half", "50%"},
        shown_case{"ProgressBarOwnText", "imgui.ProgressBar(0.5)", "50%", ""},
        shown_case{"TreeNodeLabelAsWritten", "imgui.TreeNode_3('id', '100% %s %n', 'not an argument')", "100% %s %n",
                   "not an argument"},
        shown_case{"TreeNodeExLabelAsWritten", "imgui.TreeNodeEx_4('id', 0, '%d%%')", "%d%%", ""}),
    [](const testing::TestParamInfo<shown_case>& info) { return info.param.label; });

// ---- Combo ---------------------------------------------------------------------------------

struct combo_case {
    const char* label;
    const char* items;  // Lua source
    // How many items the list holds up to its end. Index count - 1 is the last valid one, and
    // index count is past the end.
    int count;          // the items offered
    const char* last;   // the last item offered, if any
    // Text that follows an empty item. Anything after the empty item lies beyond the list's end.
    const char* beyond;  // a text after the list's end that must not be offered, if any
};

void PrintTo(const combo_case& c, std::ostream* out) { *out << c.label; }

class ImguiComboItems : public ImguiWidgetRows, public testing::WithParamInterface<combo_case> {};

TEST_P(ImguiComboItems, OffersTheItemsUpToTheListsEnd) {
    const combo_case& c = GetParam();
    // Stored as a Lua global so that every later chunk passes the same items.
    ASSERT_EQ(lua.run(std::string("items = ") + c.items), "");
    // The last item offered is the preview of its index; the index after it shows none.
    if (c.count > 0) {
        // With a count of 2, index 1 must preview "Rudder".
        EXPECT_TRUE(Contains(shown_by("imgui.Combo('Tank', " + std::to_string(c.count - 1) + ", items)"), c.last));
    }
    // For EmptyItemEndsTheList the count is 1, so index 1 is past the end. Its preview must not
    // reach "Rudder", which comes after the empty item.
    const std::string past_the_end = shown_by("imgui.Combo('Tank', " + std::to_string(c.count) + ", items)");
    if (*c.beyond) {
        EXPECT_FALSE(Contains(past_the_end, c.beyond)) << past_the_end;
    }

    // Opened, the list shows every item and nothing after its end; no selection is made.
    const std::string opened = click_last_item("changed, current = imgui.Combo('Tank', -1, items)");
    if (c.count > 0) {
        EXPECT_TRUE(Contains(opened, c.last)) << opened;
    }
    if (*c.beyond) {
        EXPECT_FALSE(Contains(opened, c.beyond)) << opened;
    }
    // Only opening the list is not a choice, so changed stays false and current keeps -1.
    EXPECT_EQ(got("changed"), "false");
    EXPECT_EQ(got("current"), "-1");
}

// LuaJIT pads a string with zero bytes to a multiple of four after its own zero; with a length
// of 3 modulo 4 nothing follows that zero, so a read past the end is one past the allocation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiComboItems,
    testing::Values(combo_case{"TwoItemsEachEndedByAZero", R"('Left\0Rudder\0')", 2, "Rudder", ""},
                    combo_case{"LastItemWithoutAZero", R"('Left\0Rudder')", 2, "Rudder", ""},
                    combo_case{"EmptyItemEndsTheList", R"('Left\0\0Rudder\0')", 1, "Left", "Rudder"},
                    combo_case{"EmptyText", "''", 0, "", ""},
                    combo_case{"OneItemWithoutAZero", "'Forward'", 1, "Forward", ""}),
    [](const testing::TestParamInfo<combo_case>& info) { return info.param.label; });

TEST_F(ImguiWidgetRows, ComboKeepsACurrentItemOutsideItsList) {
    // 2^31 - 1 is 2147483647, the largest signed 32-bit value, far beyond the two items.
    ASSERT_EQ(lua.run("current = 2^31 - 1"), "");
    const std::string opened =
        click_last_item(R"(changed, current = imgui.Combo('Tank', current, 'Left\0Rudder'))");
    EXPECT_TRUE(Contains(opened, "Rudder")) << opened;
    EXPECT_EQ(got("changed"), "false");
    // The current item comes back unchanged, without clamping or wrapping, even though it names no
    // item.
    EXPECT_EQ(got("current"), "2147483647");
}

TEST_F(ImguiWidgetRows, ComboReturnsTheItemChosen) {
    const char* builder = R"(changed, current = imgui.Combo('Tank', current, 'Left\0Right\0Both'))";
    ASSERT_EQ(lua.run("current = 0"), "");
    // The first click opens the list. Its result is not needed.
    click_last_item(builder);  // opens the list
    // The list lies below the combo; its third item is two item heights under the first.
    imgui.begin_frame();
    ASSERT_EQ(lua.run(builder), "");
    const ImGuiWindow* popup = GImGui->NavWindow;
    imgui.end_frame();
    ASSERT_NE(popup, nullptr);
    // This confirms the focused window is the list's popup and not the builder's own window.
    // Otherwise the positions below would aim elsewhere.
    ASSERT_TRUE(popup->Flags & ImGuiWindowFlags_Popup);
    // Items in the list are spaced one line height with spacing apart.
    const float item = ImGui::GetTextLineHeightWithSpacing();
    ImGuiIO& io = ImGui::GetIO();
    // This aims at the middle of the third row. With Pos.y 100, padding 8 and a row height of 17,
    // y is 100 + 8 + 34 + 8.5 = 150.5.
    io.AddMousePosEvent(popup->Pos.x + 20.0f,
                        popup->Pos.y + popup->WindowPadding.y + 2.0f * item + item / 2.0f);
    io.AddMouseButtonEvent(0, true);
    EXPECT_EQ(imgui.frame(lua, builder), "");
    io.AddMouseButtonEvent(0, false);
    EXPECT_EQ(imgui.frame(lua, builder), "");
    // Index 2 is "Both". Choosing it reports a change and returns the new index.
    EXPECT_EQ(got("changed"), "true");
    EXPECT_EQ(got("current"), "2");
}

// ---- results -------------------------------------------------------------------------------

struct results_case {
    const char* label;
    const char* call;     // Lua
    // Results are joined with single spaces, for example "false 7" for the pressed flag and the
    // pointee.
    const char* results;  // every result, as tostring gives them
};

void PrintTo(const results_case& c, std::ostream* out) { *out << c.label; }

class ImguiWidgetResults : public ImguiWidgetRows, public testing::WithParamInterface<results_case> {};

TEST_P(ImguiWidgetResults, ReturnsTheResultAndThePointees) {
    // select('#') counts trailing nils too, so a nil result shows up as "nil" instead of being
    // dropped.
    ASSERT_EQ(lua.run(std::string(R"(
        function show(...)
            local t = {}
            for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
            return table.concat(t, ' ')
        end)")),
              "");
    // The results are stored in a global inside the frame and read back after it.
    shown_by(std::string("results = show(") + GetParam().call + ")");
    EXPECT_EQ(got("results"), GetParam().results);
}

// The same 32 bits read two ways: CheckboxFlags with -1 gives -1 as a signed int, while
// CheckboxFlags_3 gives 4294967295 unsigned. RadioButton_3 passed 4294967295 returns -1. No case
// is clicked, so every first result is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiWidgetResults,
    testing::Values(
        results_case{"CheckboxFlagsSigned", "imgui.CheckboxFlags('f', -1, 1)", "false -1"},
        results_case{"CheckboxFlagsUnsigned", "imgui.CheckboxFlags_3('f', -1, 1)", "false 4294967295"},
        results_case{"CheckboxWithNil", "imgui.Checkbox('c', nil)", "false false"},
        // A boolean is Lua's truth: a dataref's 0 and the text "no" tick the box.
        results_case{"CheckboxWithZero", "imgui.Checkbox('c', 0)", "false true"},
        results_case{"CheckboxWithNo", "imgui.Checkbox('c', 'no')", "false true"},
        results_case{"RadioButtonActive", "imgui.RadioButton('r', true)", "false"},
        results_case{"RadioButtonValue", "imgui.RadioButton_3('r', 4294967295, 2)", "false -1"},
        results_case{"SelectableLabelOnly", "imgui.Selectable('s')", "false"},
        results_case{"SelectableEveryArgument", "imgui.Selectable('s', true, 0, 40, 20)", "false"},
        results_case{"SelectableFlagAbsent", "imgui.Selectable_4('s')", "false false"},
        results_case{"SelectableFlagKept", "imgui.Selectable_4('s', true, 0, 40, 20)", "false true"},
        results_case{"CollapsingHeaderVisible", "imgui.CollapsingHeader_3('h', true)", "false true"},
        results_case{"CollapsingHeaderHidden", "imgui.CollapsingHeader_3('h', false)", "false false"},
        results_case{"SliderInt", "imgui.SliderInt('s', 7, 0, 10)", "false 7"},
        results_case{"DragFloatRange2", "imgui.DragFloatRange2('r', 0.5, 1.5)", "false 0.5 1.5"},
        results_case{"DragIntRange2", "imgui.DragIntRange2('r', 7, 9)", "false 7 9"},
        results_case{"InputIntLabelAndValue", "imgui.InputInt('i', 5)", "false 5"},
        results_case{"ArrowButtonDown", "imgui.ArrowButton('a', 3)", "false"},
        results_case{"ArrowButtonNone", "imgui.ArrowButton('a', -1)", "false"},
        results_case{"ArrowButtonCount", "imgui.ArrowButton('a', 4)", "false"},
        results_case{"TreeNodeSpacing", "imgui.GetTreeNodeToLabelSpacing() > 0", "true"}),
    [](const testing::TestParamInfo<results_case>& info) { return info.param.label; });

TEST_F(ImguiWidgetRows, UnsignedCheckboxFlagsTakeTheHighBitWhole) {
    ASSERT_EQ(lua.run("flags = 0"), "");
    // 2^31 is 2147483648. Clicking the box sets that bit in flags.
    click_last_item("pressed, flags = imgui.CheckboxFlags_3('High bit', flags, 2^31)");
    // The high bit comes back as a positive 2147483648, not as a negative signed value.
    EXPECT_EQ(got("flags"), "2147483648");
}

TEST_F(ImguiWidgetRows, ArrowButtonDrawsOnlyForADirection) {
    imgui.begin_frame();
    const float start = ImGui::GetCursorPosY();
    // -1, 4 and 2^32 lie outside Dear ImGui's directions Left to Down (0 to 3), so no button is
    // made.
    run("imgui.ArrowButton('none', -1) imgui.ArrowButton('count', 4) imgui.ArrowButton('huge', 2^32)");
    const float after_refused = ImGui::GetCursorPosY();
    run("imgui.ArrowButton('down', 3)");
    const float after_down = ImGui::GetCursorPosY();
    imgui.end_frame();
    // No item was added for the refused directions, so the cursor has not moved down at all.
    EXPECT_EQ(after_refused, start);
    // Down (3) is a real direction, so its button advances the cursor.
    EXPECT_GT(after_down, start);
}

TEST_F(ImguiWidgetRows, ProgressBarFillsTheWidthByDefault) {
    imgui.begin_frame();
    // Read before any bar is drawn. Every bar starts a new line, so each one sees the same
    // available width.
    const float available = ImGui::GetContentRegionAvail().x;
    run("imgui.ProgressBar(0.5)");
    const float plain = ImGui::GetItemRectSize().x;
    run("imgui.ProgressBar(0.5, 'with text')");
    const float with_text = ImGui::GetItemRectSize().x;
    run("imgui.ProgressBar(0.5, 120, 20)");
    const ImVec2 sized = ImGui::GetItemRectSize();
    imgui.end_frame();
    // With no size given, the width is the whole available width, whether or not an overlay text
    // is passed.
    EXPECT_EQ(plain, available);
    EXPECT_EQ(with_text, available);
    // Two numbers after the fraction are taken as the width and height, not as an overlay.
    EXPECT_EQ(sized.x, 120.0f);
    EXPECT_EQ(sized.y, 20.0f);
}

struct step_case {
    const char* label;
    const char* call;  // Lua, of an InputInt whose value starts at 5
    bool ctrl;         // held while clicking +
    const char* value;
};

void PrintTo(const step_case& c, std::ostream* out) { *out << c.label; }

class ImguiInputIntSteps : public ImguiWidgetRows, public testing::WithParamInterface<step_case> {};

TEST_P(ImguiInputIntSteps, PlusAddsTheStepOrWithCtrlTheFastStep) {
    ASSERT_EQ(lua.run("value = 5"), "");
    // Ctrl stays held through all the frames that click_at runs, so the + click sees it.
    ImGui::GetIO().AddKeyEvent(ImGuiMod_Ctrl, GetParam().ctrl);
    // + is the last square of the input's width, before the label.
    click_at(std::string("changed, value = ") + GetParam().call, [] {
        const float size = ImGui::GetFrameHeight();
        const ImVec2 min = ImGui::GetItemRectMin();
        return ImVec2(min.x + ImGui::CalcItemWidth() - size / 2.0f, min.y + size / 2.0f);
    });
    // Starting from 5: the default step gives 6 and the default fast step 105. Steps 2 and 10 give
    // 7 and 15.
    EXPECT_EQ(got("value"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiInputIntSteps,
    testing::Values(step_case{"DefaultStep", "imgui.InputInt('i', value)", false, "6"},
                    step_case{"DefaultFastStep", "imgui.InputInt('i', value)", true, "105"},
                    step_case{"OwnStep", "imgui.InputInt('i', value, 2, 10)", false, "7"},
                    step_case{"OwnFastStep", "imgui.InputInt('i', value, 2, 10)", true, "15"}),
    [](const testing::TestParamInfo<step_case>& info) { return info.param.label; });

// ---- input flags ---------------------------------------------------------------------------

class ImguiInputCallbackFlags : public ImguiWidgetRows, public testing::WithParamInterface<const char*> {};

// No script can give the callback that the callback flags call, so they never reach Dear
// ImGui: a typed character would call it.
TEST_P(ImguiInputCallbackFlags, AreDroppedSoTypingWorks) {
    // The value starts at 0.5, and flags combines all three callback flags.
    ASSERT_EQ(lua.run("value = 0.5 flags = imgui.constant.InputTextFlags.CallbackCharFilter + "
                      "imgui.constant.InputTextFlags.CallbackAlways + imgui.constant.InputTextFlags.CallbackEdit"),
              "");
    const std::string builder = std::string("changed, value = ") + GetParam();
    // Clicking at a tenth of the width lands in the text field, away from InputInt's - and +
    // buttons on the right.
    click_last_item(builder, ImVec2(0.1f, 0.5f));
    // The queued '7' is typed in the next frame and replaces the field's text. A further frame
    // lets the widget return the edited value.
    ImGui::GetIO().AddInputCharacter('7');
    EXPECT_EQ(imgui.frame(lua, builder), "");
    EXPECT_EQ(imgui.frame(lua, builder), "");
    EXPECT_EQ(got("value"), "7");
}

INSTANTIATE_TEST_SUITE_P(Rows, ImguiInputCallbackFlags,
                         testing::Values("imgui.InputFloat('f', value, 0, 0, '%.3f', flags)",
                                         "imgui.InputInt('i', value, 0, 0, flags)"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The index follows the order of the values above: 0 is the
                             // InputFloat row and 1 the InputInt row.
                             return info.index == 0 ? std::string("InputFloat") : std::string("InputInt");
                         });

// ---- images --------------------------------------------------------------------------------

struct colour_case {
    const char* label;
    const char* call;  // Lua
    // Packed IM_COL32 values. A set ignores how many vertices share each colour.
    std::set<ImU32> colours;  // of the vertices the call adds
};

void PrintTo(const colour_case& c, std::ostream* out) { *out << c.label; }

class ImguiImageColours : public ImguiWidgetRows, public testing::WithParamInterface<colour_case> {};

TEST_P(ImguiImageColours, AreReadOnlyWhole) {
    imgui.begin_frame();
    ImDrawList* list = ImGui::GetWindowDrawList();
    // Only vertices added by the call are counted, so anything the window drew earlier does not
    // count.
    const int before = list->VtxBuffer.Size;
    ASSERT_EQ(lua.run(GetParam().call), "");
    std::set<ImU32> colours;
    for (int i = before; i < list->VtxBuffer.Size; ++i) colours.insert(list->VtxBuffer[i].col);
    imgui.end_frame();
    EXPECT_EQ(colours, GetParam().colours);
}

// IM_COL32 packs red, green, blue and alpha into one ImU32, so the sets compare packed values.
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);
constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kGreen = IM_COL32(0, 255, 0, 255);

// After texture 5, the 32 by 32 size and uv 0,0 to 1,1 come the background's four numbers and then
// the tint's four. Fewer than four numbers are no colour, so the default is used. Only a whole
// background adds red vertices, and a three-number tint leaves the default white.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiImageColours,
    testing::Values(
        colour_case{"Defaults", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1)", {kWhite}},
        colour_case{"TwoNumbersAreNoColour", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1, 1, 0)", {kWhite}},
        colour_case{"ThreeNumbersAreNoColour", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1, 1, 0, 0)", {kWhite}},
        colour_case{"BackgroundOnly", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1, 1, 0, 0, 1)", {kRed, kWhite}},
        colour_case{"BackgroundAndTint", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 1)",
                    {kRed, kGreen}},
        colour_case{"BackgroundAndThreeNumbers", "imgui.ImageWithBg(5, 32, 32, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0)",
                    {kRed, kWhite}}),
    [](const testing::TestParamInfo<colour_case>& info) { return info.param.label; });

// Counts are used instead of set equality because the button's frame adds colours of its own
// besides red and white.
TEST_F(ImguiWidgetRows, ImageButtonWithOneColourKeepsTheTint) {
    imgui.begin_frame();
    ImDrawList* list = ImGui::GetWindowDrawList();
    const int before = list->VtxBuffer.Size;
    ASSERT_EQ(lua.run("imgui.ImageButton('b', 5, 32, 32, 0, 0, 1, 1, 1, 0, 0, 1)"), "");
    std::set<ImU32> colours;
    for (int i = before; i < list->VtxBuffer.Size; ++i) colours.insert(list->VtxBuffer[i].col);
    imgui.end_frame();
    // The background's four numbers alone make red vertices, and the missing tint stays white.
    EXPECT_TRUE(colours.count(kRed)) << "the background";
    EXPECT_TRUE(colours.count(kWhite)) << "the default tint";
}

// ---- trees ---------------------------------------------------------------------------------

class ImguiTreeLevels : public ImguiWidgetRows {
protected:
    void SetUp() override {
        // Recoverable errors are collected into the vector instead of stopping the test. The
        // callback has no captures, so the vector is passed through ErrorCallbackUserData.
        GImGui->ErrorCallback = [](ImGuiContext*, void* errors, const char* message) {
            static_cast<std::vector<std::string>*>(errors)->push_back(message);
        };
        GImGui->ErrorCallbackUserData = &errors;
    }
    // Valid only while a frame is open, when a current window exists.
    int depth() const { return GImGui->CurrentWindow->DC.TreeDepth; }

    std::vector<std::string> errors;
};

TEST_F(ImguiTreeLevels, TreePopWithNothingToCloseIsAnErrorAndChangesNothing) {
    imgui.begin_frame();
    // The ID stack size is remembered so the test can show that the refused pop left the stack
    // unchanged.
    const int ids = GImGui->CurrentWindow->IDStack.Size;
    ASSERT_EQ(lua.run("imgui.TreePop()"), "");
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(GImGui->CurrentWindow->IDStack.Size, ids);
    imgui.end_frame();
    // The error is counted after end_frame, once the frame's checks have run.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ImguiTreeLevels, StopAtThirtyTwoLevels) {
    imgui.begin_frame();
    const int ids = GImGui->CurrentWindow->IDStack.Size;
    // 30 pushes plus nodes '31' and '32' reach 32 levels. Node '33' and the push of '34' are
    // refused, which gives 2 errors.
    ASSERT_EQ(lua.run(R"(
        for i = 1, 30 do imgui.TreePush('level') end
        open = imgui.TreeNodeEx('31', imgui.constant.TreeNodeFlags.DefaultOpen + 2^19)  -- with lines
        opened_at_32 = imgui.TreeNodeEx_4('32', imgui.constant.TreeNodeFlags.DefaultOpen, 'thirty-two')
        beyond = imgui.TreeNodeEx_4('33', imgui.constant.TreeNodeFlags.DefaultOpen, 'thirty-three')
        imgui.TreePush('34')
    )"),
              "");
    // 32 is the most levels one window holds here, so every call beyond it added nothing.
    EXPECT_EQ(depth(), 32);
    // Of the 34 pops, 32 close real levels and the last 2 are each reported as an error.
    EXPECT_EQ(lua.run("for i = 1, 34 do imgui.TreePop() end"), "");
    EXPECT_EQ(depth(), 0);
    // Every refused push and pop also left the ID stack as it was before the loop.
    EXPECT_EQ(GImGui->CurrentWindow->IDStack.Size, ids);
    imgui.end_frame();
    EXPECT_EQ(got("open"), "true");
    EXPECT_EQ(got("opened_at_32"), "true");
    EXPECT_EQ(got("beyond"), "false");
    // That is 2 refused openings and 2 extra pops, 4 in all.
    EXPECT_EQ(errors.size(), 4u);  // the two nodes beyond and the two pops too many
}

TEST_F(ImguiTreeLevels, LinesToNodesAtTheTopOutOfViewAreLeftOut) {
    imgui.begin_frame();
    ImGui::LogFinish();             // logging would keep the nodes in view
    // Places both widgets far below what the window shows, so they are drawn as out of view.
    ImGui::SetCursorPosY(5000.0f);  // out of the window's view
    EXPECT_EQ(lua.run("open = imgui.TreeNodeEx('top', 2^20) if open then imgui.TreePop() end"), "");
    EXPECT_EQ(lua.run("shown = imgui.CollapsingHeader('header', 2^20)"), "");
    imgui.end_frame();
    // Leaving these widgets out while they are out of view raises no error.
    EXPECT_TRUE(errors.empty());
}

// ---- links ---------------------------------------------------------------------------------

struct link_case {
    const char* label;
    const char* call;    // Lua
    const char* opened;  // what the platform is asked to open
};

void PrintTo(const link_case& c, std::ostream* out) { *out << c.label; }

class ImguiLinkOpens : public ImguiWidgetRows, public testing::WithParamInterface<link_case> {};

TEST_P(ImguiLinkOpens, TheUrlOrTheLabel) {
    // A plain function pointer cannot capture `asked`, so the callback reaches it through this
    // static. It is cleared at the end so nothing points at the dead vector.
    static std::vector<std::string>* opened = nullptr;
    std::vector<std::string> asked;
    opened = &asked;
    ImGui::GetPlatformIO().Platform_OpenInShellFn = [](ImGuiContext*, const char* url) {
        opened->push_back(url);
        // Reports the link as opened to Dear ImGui.
        return true;
    };
    ASSERT_EQ(lua.run("clicks = 0"), "");
    click_last_item(std::string("if ") + GetParam().call + " then clicks = clicks + 1 end");
    EXPECT_EQ(got("clicks"), "1");
    // Exactly one request is made: the URL when one is given, otherwise the label, including when
    // the URL is nil.
    EXPECT_EQ(asked, std::vector<std::string>{GetParam().opened});
    opened = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiLinkOpens,
    testing::Values(link_case{"LabelOnly", "imgui.TextLinkOpenURL('Manual')", "Manual"},
                    link_case{"NilUrl", "imgui.TextLinkOpenURL('Manual', nil)", "Manual"},
                    link_case{"Url", "imgui.TextLinkOpenURL('Manual', 'https://example.org/manual')",
                              "https://example.org/manual"}),
    [](const testing::TestParamInfo<link_case>& info) { return info.param.label; });

// Dear ImGui's own handler would run xdg-open (or open) with the link's text. A stand-in for
// each, first on the search path, leaves a mark if it ever runs.
class ImguiLinkOpensNothingHere : public ImguiWidgetRows {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so each test writes its own folder.
        folder = std::filesystem::temp_directory_path() /
                 ("ravlo_link_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        for (const char* opener : {"xdg-open", "open"}) {
            const std::filesystem::path script = folder / opener;
            // Each script creates the file "ran" in the folder. The temporary stream is closed at
            // the end of this statement, before the permissions are set.
            std::ofstream(script) << "#!/bin/sh\ntouch '" << (folder / "ran").string() << "'\n";
            // owner_all gives the owner read, write and execute, so the shell can run the script.
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        const char* path = getenv("PATH");
        saved_path = path ? path : "";
        // The folder goes first on the search path, so a call to either opener finds these scripts
        // before any others. The final 1 overwrites the existing PATH.
        setenv("PATH", (folder.string() + ":" + saved_path).c_str(), 1);
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion, so PATH is restored and the folder removed
        // in every case.
        setenv("PATH", saved_path.c_str(), 1);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::string saved_path;
};

TEST_F(ImguiLinkOpensNothingHere, WhenClicked) {
    ASSERT_EQ(lua.run("clicks = 0"), "");
    // The link text is built with quotes and a shell command, so any shell that received it would
    // run "touch ran".
    click_last_item("if imgui.TextLinkOpenURL(\"'; touch ran; '\") then clicks = clicks + 1 end");
    EXPECT_EQ(got("clicks"), "1");
    // The link still counts as clicked, yet the scripts never ran.
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
    // Calling the installed handler directly also reports that nothing was opened and leaves no
    // mark.
    EXPECT_FALSE(ImGui::GetPlatformIO().Platform_OpenInShellFn(GImGui, "https://example.org"));
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
}

}  // namespace
