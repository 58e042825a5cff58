// The rows for menus, popups, tables, columns, tabs, logging, item queries, text size,
// colours, keyboard and mouse, the clipboard, ini settings and debugging, run from Lua inside
// a real Dear ImGui frame whose assertions end the chunk as in a script window: a value a row
// refuses must be refused before Dear ImGui asserts on it (or reads past its arrays).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "imgui.h"
#include "imgui_internal.h"
#include "tests/support/imgui_test_frame.h"
#include "windows/imgui_assert.h"

namespace {

using ravlo_test::BoundLuaState;
using ravlo_test::ImguiTestContext;

// show(...) gives the results of a call as one text: "false", "true true", "nil", "" for none.
constexpr const char* kShow = R"(
    function show(...)
        local texts = {}
        for i = 1, select('#', ...) do texts[i] = tostring((select(i, ...))) end
        return table.concat(texts, ' ')
    end)";

// Fixture whose run and frame report a Dear ImGui assertion as the error text, so a test can tell
// a refused value from a crash into Dear ImGui's checks.
class ImguiUtilityRows : public testing::Test {
protected:
    void SetUp() override {
        // Stores the sink's address in the context's user data before any chunk runs. The sink
        // must stay alive as long as the context holds this pointer.
        ImGui::GetIO().UserData = &asserts_;
        // Defines show() in the Lua state; every result case uses it.
        ASSERT_EQ(lua.run(kShow), "");
    }

    // Runs the chunk with Dear ImGui's assertions armed; "" or the error (an assertion's text).
    std::string run(const std::string& chunk) {
        // Assertions are armed only for the duration of this chunk.
        flwnd::ArmedImguiAsserts armed(asserts_);
        const std::string error = lua.run(chunk);
        // An assertion's text wins over the Lua error, so the caller sees Dear ImGui's report.
        return asserts_.failure.empty() ? error : asserts_.failure;
    }
    // One frame whose builder is the chunk; the texts it showed go to *shown.
    std::string frame(const std::string& chunk, std::string* shown = nullptr) {
        imgui.begin_frame();
        const std::string error = run(chunk);
        // An assertion leaves no frame open, so end_frame is skipped and *shown is left untouched.
        if (!GImGui->WithinFrameScope) return error;  // an assertion abandoned the frame
        const std::string texts = imgui.end_frame();
        if (shown) *shown = texts;
        return error;
    }
    std::string got(const char* expression) { return lua.eval(expression); }

    // Presses and releases the mouse button at the position, a frame each.
    void click(const std::string& builder, ImVec2 at, int button) {
        // The mouse moves and presses in the first frame and releases in the second; most items
        // count the click only on release.
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        io.AddMouseButtonEvent(button, true);
        EXPECT_EQ(frame(builder), "");
        io.AddMouseButtonEvent(button, false);
        EXPECT_EQ(frame(builder), "");
    }
    // The centre of the rectangle that the builder left in the globals x0, y0, x1, y1.
    ImVec2 centre_of_item() {
        // The builder must set x0, y0, x1 and y1 from GetItemRectMin and GetItemRectMax. For
        // example, (10, 20) and (50, 40) give the centre (30, 30).
        return ImVec2((std::stof(got("x0")) + std::stof(got("x1"))) / 2, (std::stof(got("y0")) + std::stof(got("y1"))) / 2);
    }

private:
    // Declared before lua and imgui, so it is built first and destroyed last, after the context
    // that points to it.
    flwnd::ImguiAssertSink asserts_;  // outlives the context that points to it

protected:
    BoundLuaState lua;
    ImguiTestContext imgui;
};

// Substring test; an empty part is always found.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A number as Lua's tostring writes it.
std::string script_text(double number) {
    // %.14g gives at most about 22 characters (for example "-1.2345678901234e+308"), well within
    // 32.
    char text[32];
    // 12.5 becomes "12.5" and 7.0 becomes "7", so results compare as text with what Lua returned.
    std::snprintf(text, sizeof text, "%.14g", number);
    return text;
}

// ---- results of one call ------------------------------------------------------------------

struct result_case {
    const char* label;
    const char* chunk;  // sets the global `result`; runs in two frames, the second one counts
    // The text that show() gave for the call.
    const char* result;
};

void PrintTo(const result_case& c, std::ostream* out) { *out << c.label; }

class ImguiUtilityResults : public ImguiUtilityRows, public testing::WithParamInterface<result_case> {};

TEST_P(ImguiUtilityResults, GiveTheirResults) {
    // The first frame creates the window, and any popup or tab state, that the second frame's
    // result depends on; a failure in either frame stops the test.
    ASSERT_EQ(frame(GetParam().chunk), "");
    ASSERT_EQ(frame(GetParam().chunk), "");
    EXPECT_EQ(got("result"), GetParam().result);
}

// Chunks inside a table of two named columns; a table with hideable columns, so that enabling
// one is no misuse.
#define IN_TABLE(body)                                                                              \
    "if imgui.BeginTable('t', 2, imgui.constant.TableFlags.Hideable) then "                        \
    "imgui.TableSetupColumn('Alt') imgui.TableSetupColumn('Speed') " body " imgui.EndTable() end"
// Columns(1) returns the window to a single column after the body.
#define IN_COLUMNS(body) "imgui.Columns(3) " body " imgui.Columns(1)"
// The body runs only when the tab bar began, keeping BeginTabBar and EndTabBar paired.
#define IN_TAB_BAR(body) "if imgui.BeginTabBar('bar') then " body " imgui.EndTabBar() end"

// MenuItem gives only whether it was pressed. MenuItem_4 also gives the flag it was passed, even
// when disabled, and a nil flag comes back false.
INSTANTIATE_TEST_SUITE_P(
    Menus, ImguiUtilityResults,
    testing::Values(
        result_case{"MenuItemGivesOneResult", "result = show(imgui.MenuItem('Lamp', 'L', true))", "false"},
        result_case{"MenuItem4GivesTheFlagWithoutEnabled", "result = show(imgui.MenuItem_4('Lamp', 'L', true))",
                    "false true"},
        result_case{"MenuItem4GivesTheFlagWhenDisabled",
                    "result = show(imgui.MenuItem_4('Lamp', nil, true, false))", "false true"},
        result_case{"MenuItem4WithNilFlag", "result = show(imgui.MenuItem_4('Lamp', 'L', nil))", "false false"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// The results are gathered in r so that EndPopup or EndTabItem runs only when r[1] is true, as
// Begin/End pairing requires. An open modal keeps a true flag, while a closed modal or a nil flag
// gives false for both results.
INSTANTIATE_TEST_SUITE_P(
    OpenFlags, ImguiUtilityResults,
    testing::Values(
        result_case{"ModalWithNameOnly", "result = show(imgui.BeginPopupModal('Modal'))", "false"},
        result_case{"ClosedModalClearsTheFlag", "result = show(imgui.BeginPopupModal('Modal', true))", "false false"},
        result_case{"ClosedModalWithNilFlag", "result = show(imgui.BeginPopupModal('Modal', nil))", "false false"},
        result_case{"OpenModalKeepsTheFlag",
                    "imgui.OpenPopup('Modal') local r = {imgui.BeginPopupModal('Modal', true)} "
                    "if r[1] then imgui.EndPopup() end result = show(unpack(r))",
                    "true true"},
        result_case{"OpenModalWithNilFlagCloses",
                    "imgui.OpenPopup('Modal') local r = {imgui.BeginPopupModal('Modal', nil)} "
                    "if r[1] then imgui.EndPopup() end result = show(unpack(r))",
                    "false false"},
        result_case{"TabWithLabelOnly",
                    IN_TAB_BAR("local r = {imgui.BeginTabItem('Tab')} if r[1] then imgui.EndTabItem() end "
                               "result = show(unpack(r))"),
                    "true"},
        result_case{"TabWithFlag",
                    IN_TAB_BAR("local r = {imgui.BeginTabItem('Tab', true)} if r[1] then imgui.EndTabItem() end "
                               "result = show(unpack(r))"),
                    "true true"},
        result_case{"TabWithNilFlagIsClosed",
                    IN_TAB_BAR("local r = {imgui.BeginTabItem('Tab', nil)} if r[1] then imgui.EndTabItem() end "
                               "result = show(unpack(r))"),
                    "false false"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// Column indices start at 0, so with two columns index 1 is 'Speed' and index 2 is past the end.
// BeginTable refuses 0, -1, 512 and 2^32 + 2 columns but accepts 511. TableSetColumnIndex returns
// false for -1, 2 and 2^32. An empty result means the call gave nothing and raised no assertion.
INSTANTIATE_TEST_SUITE_P(
    Tables, ImguiUtilityResults,
    testing::Values(
        result_case{"ColumnNameOutsideATableIsNil", "result = show(imgui.TableGetColumnName())", "nil"},
        result_case{"ColumnNameOfAColumn", IN_TABLE("result = show(imgui.TableGetColumnName(1))"), "Speed"},
        result_case{"ColumnNameOfTheCurrentColumn",
                    IN_TABLE("imgui.TableNextColumn() result = show(imgui.TableGetColumnName())"), "Alt"},
        result_case{"ColumnNameWithoutACurrentColumnIsNil", IN_TABLE("result = show(imgui.TableGetColumnName())"),
                    "nil"},
        result_case{"ColumnNamePastTheColumnsIsNil", IN_TABLE("result = show(imgui.TableGetColumnName(2))"), "nil"},
        result_case{"ColumnFlagsPastTheLastColumn", IN_TABLE("result = show(imgui.TableGetColumnFlags(2))"), "0"},
        result_case{"ColumnFlagsBeyondThatAreRefused", IN_TABLE("result = show(imgui.TableGetColumnFlags(3))"),
                    "0"},
        result_case{"SetColumnIndexInRange", IN_TABLE("imgui.TableNextRow() result = show(imgui.TableSetColumnIndex(1))"),
                    "true"},
        result_case{"SetColumnIndexAtMinusOne",
                    IN_TABLE("imgui.TableNextRow() result = show(imgui.TableSetColumnIndex(-1))"), "false"},
        result_case{"SetColumnIndexAtTheCount",
                    IN_TABLE("imgui.TableNextRow() result = show(imgui.TableSetColumnIndex(2))"), "false"},
        result_case{"SetColumnIndexHuge", IN_TABLE("imgui.TableNextRow() result = show(imgui.TableSetColumnIndex(2^32))"),
                    "false"},
        result_case{"SetColumnEnabledWithoutACurrentColumn",
                    IN_TABLE("result = show(imgui.TableSetColumnEnabled(-1, false))"), ""},
        result_case{"CellColourWithoutACurrentColumn",
                    IN_TABLE("imgui.TableNextRow() "
                             "result = show(imgui.TableSetBgColor(imgui.constant.TableBgTarget.CellBg, -1))"),
                    ""},
        result_case{"CellColourPastTheColumns",
                    IN_TABLE("imgui.TableNextColumn() "
                             "result = show(imgui.TableSetBgColor(imgui.constant.TableBgTarget.CellBg, -1, 2))"),
                    ""},
        result_case{"RowColourWithoutACurrentColumn",
                    IN_TABLE("imgui.TableNextRow() "
                             "result = show(imgui.TableSetBgColor(imgui.constant.TableBgTarget.RowBg0, -1))"),
                    ""},
        result_case{"ScrollFreezeOutOfRange",
                    IN_TABLE("imgui.TableSetupScrollFreeze(-1, 0) imgui.TableSetupScrollFreeze(512, 0) "
                             "imgui.TableSetupScrollFreeze(0, 128) result = show(imgui.TableSetupScrollFreeze(1, 1))"),
                    ""},
        result_case{"NoColumnsIsNoTable", "result = show(imgui.BeginTable('t', 0))", "false"},
        result_case{"NegativeColumnsIsNoTable", "result = show(imgui.BeginTable('t', -1))", "false"},
        result_case{"TooManyColumnsIsNoTable", "result = show(imgui.BeginTable('t', 512))", "false"},
        result_case{"HugeColumnsIsNoTable", "result = show(imgui.BeginTable('t', 2^32 + 2))", "false"},
        result_case{"MostColumnsMakeATable",
                    "result = show(imgui.BeginTable('t', 511)) if result == 'true' then imgui.EndTable() end", "true"},
        result_case{"NextRowOutsideATable", "result = show(imgui.TableNextRow())", ""},
        result_case{"AngledHeadersOutsideATable", "result = show(imgui.TableAngledHeadersRow())", ""}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// With three columns, offset index 3 is the right edge, equal to offset(2) plus width(2). Index 4
// and the width at index 3 give 0. A column count of 0, -1, 512 or 2^32 + 3 leaves one column.
// SetColumnWidth refuses 3 and -2, so column 2 keeps the 40 it was set to.
INSTANTIATE_TEST_SUITE_P(
    LegacyColumns, ImguiUtilityResults,
    testing::Values(
        result_case{"ColumnsCount", IN_COLUMNS("result = show(imgui.GetColumnsCount())"), "3"},
        result_case{"NoColumns", "imgui.Columns(0) result = show(imgui.GetColumnsCount())", "1"},
        result_case{"NegativeColumns", "imgui.Columns(-1) result = show(imgui.GetColumnsCount())", "1"},
        result_case{"TooManyColumns", "imgui.Columns(512) result = show(imgui.GetColumnsCount())", "1"},
        result_case{"HugeColumns", "imgui.Columns(2^32 + 3) result = show(imgui.GetColumnsCount())", "1"},
        result_case{"WidthWithoutColumnsIsRefused", "result = show(imgui.SetColumnWidth(0, 50))", ""},
        result_case{"OffsetWithoutColumnsIsRefused", "result = show(imgui.SetColumnOffset(1, 50))", ""},
        result_case{"OffsetOfTheRightEdge",
                    IN_COLUMNS("result = show(math.abs(imgui.GetColumnOffset(3) - imgui.GetColumnOffset(2) - "
                               "imgui.GetColumnWidth(2)) < 0.01)"),
                    "true"},
        result_case{"OffsetPastTheRightEdge", IN_COLUMNS("result = show(imgui.GetColumnOffset(4))"), "0"},
        result_case{"WidthOfTheRightEdge", IN_COLUMNS("result = show(imgui.GetColumnWidth(3))"), "0"},
        result_case{"SetWidthOfTheLastColumn",
                    IN_COLUMNS("imgui.SetColumnWidth(2, 40) imgui.SetColumnWidth(3, 40) imgui.SetColumnWidth(-2, 40) "
                               "result = show(math.abs(imgui.GetColumnWidth(2) - 40) < 0.01)"),
                    "true"},
        result_case{"SetOffsetOfTheRightEdge",
                    IN_COLUMNS("imgui.SetColumnOffset(3, 450) imgui.SetColumnOffset(4, 450) "
                               "result = show(math.abs(imgui.GetColumnOffset(3) - 450) < 0.01)"),
                    "true"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// Buttons -1, COUNT and 2^32 answer false or 0, and GetMouseDragDelta gives two zeros. Button 4 is
// still accepted. ResetMouseDragDelta returns nothing, so five calls show four results. Key 0 is
// named "None", and 512, 666 and 4096 have names. 667 and the combination 4096 + 8192 have no
// name. A cursor out of range leaves the cursor at 0, while -1 is kept.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ImguiUtilityResults,
    testing::Values(
        result_case{"MouseButtonAtMinusOne", "result = show(imgui.IsMouseDown(-1), imgui.IsMouseClicked(-1, true))",
                    "false false"},
        result_case{"MouseButtonAtTheCount",
                    "local n = imgui.constant.MouseButton.COUNT "
                    "result = show(imgui.IsMouseReleased(n), imgui.GetMouseClickedCount(n), imgui.GetMouseDragDelta(n))",
                    "false 0 0 0"},
        result_case{"MouseButtonHuge",
                    "result = show(imgui.IsMouseDoubleClicked(2^32), imgui.IsMouseDragging(2^32), "
                    "imgui.IsMouseReleasedWithDelay(2^32, 0), imgui.IsItemClicked(2^32), imgui.ResetMouseDragDelta(2^32))",
                    "false false false false"},
        result_case{"LastMouseButton", "result = show(imgui.IsMouseDown(4), imgui.GetMouseClickedCount(4))",
                    "false 0"},
        result_case{"KeyAtMinusOne", "result = show(imgui.IsKeyDown(-1), imgui.GetKeyName(-1))", "false nil"},
        result_case{"KeyNone", "result = show(imgui.IsKeyPressed(0), imgui.GetKeyName(0))", "false None"},
        result_case{"KeyAtTheCount",
                    "result = show(imgui.IsKeyReleased(667), imgui.GetKeyPressedAmount(667, 0.1, 0.1), "
                    "imgui.GetKeyName(667))",
                    "false 0 nil"},
        result_case{"KeyHuge", "result = show(imgui.IsKeyDown(2^32 + 512), imgui.GetKeyName(1e300))", "false nil"},
        result_case{"KeyNamed", "result = show(imgui.IsKeyDown(512), imgui.GetKeyName(512), imgui.GetKeyName(666))",
                    "false Tab ModSuper"},
        result_case{"KeyModifierAlone", "result = show(imgui.IsKeyDown(4096), imgui.GetKeyName(4096))",
                    "false ModCtrl"},
        result_case{"KeyModifiersTogether", "result = show(imgui.IsKeyDown(4096 + 8192), imgui.GetKeyName(4096 + 8192))",
                    "false nil"},
        result_case{"KeyOwnerOfNoKey", "imgui.Button('b') result = show(imgui.SetItemKeyOwner(-1))", ""},
        result_case{"CursorBelowNone", "imgui.SetMouseCursor(-2) result = show(imgui.GetMouseCursor())", "0"},
        result_case{"CursorAtTheCount",
                    "imgui.SetMouseCursor(imgui.constant.MouseCursor.COUNT) result = show(imgui.GetMouseCursor())", "0"},
        result_case{"CursorHuge", "imgui.SetMouseCursor(2^32 + 2) result = show(imgui.GetMouseCursor())", "0"},
        result_case{"CursorNone", "imgui.SetMouseCursor(-1) result = show(imgui.GetMouseCursor())", "-1"},
        result_case{"ContextPopupOfNoMouseButton",
                    "imgui.Button('b') imgui.OpenPopupOnItemClick('p', 5) "
                    "result = show(imgui.BeginPopupContextItem(nil, -1), imgui.BeginPopupContextWindow(nil, 31), "
                    "imgui.BeginPopupContextVoid(nil, 2^32 + 7))",
                    "false false false"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// Names run from index 0 to COUNT - 1, and any other index gives nil. -1 unpacks as 4294967295,
// which is white. PackedInOrder is the inverse of UnpackedInOrder: 0.2 * 255 = 51 = 0x33 and so
// on, giving 0xCC996633 = 3432605235.
INSTANTIATE_TEST_SUITE_P(
    Colours, ImguiUtilityResults,
    testing::Values(
        result_case{"StyleColourNames",
                    "result = show(imgui.GetStyleColorName(0), imgui.GetStyleColorName(imgui.constant.Col.COUNT - 1))",
                    "Text ModalWindowDimBg"},
        result_case{"StyleColourNameOutOfRange",
                    "result = show(imgui.GetStyleColorName(-1), imgui.GetStyleColorName(imgui.constant.Col.COUNT), "
                    "imgui.GetStyleColorName(2^32))",
                    "nil nil nil"},
        result_case{"PackedWhite", "result = show(imgui.ColorConvertFloat4ToU32(1, 1, 1, 1))", "4294967295"},
        result_case{"UnpackedWhite", "result = show(imgui.ColorConvertU32ToFloat4(4294967295))", "1 1 1 1"},
        result_case{"UnpackedMinusOne", "result = show(imgui.ColorConvertU32ToFloat4(-1))", "1 1 1 1"},
        result_case{"PackedGreen", "result = show(imgui.ColorConvertFloat4ToU32(0, 1, 0, 1))", "4278255360"},
        // Four different parts, so that no two can trade places unseen: 0xCC996633 is red 0x33,
        // green 0x66, blue 0x99 and alpha 0xCC.
        result_case{"UnpackedInOrder",
                    "result = string.format('%.3f %.3f %.3f %.3f', imgui.ColorConvertU32ToFloat4(0xCC996633))",
                    "0.200 0.400 0.600 0.800"},
        result_case{"PackedInOrder", "result = show(imgui.ColorConvertFloat4ToU32(0.2, 0.4, 0.6, 0.8))",
                    "3432605235"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// The clipboard starts empty, so nil. Text set on it returns unformatted. The leading LogFinish
// ends any logging already active; each LogText then ends with a newline in the clipboard.
INSTANTIATE_TEST_SUITE_P(
    Clipboard, ImguiUtilityResults,
    testing::Values(
        result_case{"EmptyClipboardIsNil", "result = show(imgui.GetClipboardText())", "nil"},
        result_case{"ClipboardKeepsTheText", "imgui.SetClipboardText('100% %s') result = show(imgui.GetClipboardText())",
                    "100% %s"},
        result_case{"LogToTheClipboard",
                    "imgui.LogFinish() imgui.LogToClipboard() imgui.LogText('logged 50%') imgui.LogFinish() "
                    "result = show(imgui.GetClipboardText())",
                    "logged 50%\n"}),
    [](const testing::TestParamInfo<result_case>& info) { return info.param.label; });

// ---- texts shown as written ---------------------------------------------------------------

struct text_case {
    const char* label;
    const char* chunk;
    const char* shown;      // must appear in what the frame showed, logged or debug-logged
    const char* not_shown;  // must not
};

void PrintTo(const text_case& c, std::ostream* out) { *out << c.label; }

// Fixture for chunks whose texts must appear unformatted.
class ImguiUtilityTexts : public ImguiUtilityRows, public testing::WithParamInterface<text_case> {};

TEST_P(ImguiUtilityTexts, AreShownAsWritten) {
    std::string shown;
    ASSERT_EQ(frame(GetParam().chunk, &shown), "");
    // DebugLog and DebugTextEncoding write to the context's debug log buffer, so it is searched
    // along with the drawn texts.
    shown += GImGui->DebugLogBuf.c_str();
    EXPECT_TRUE(Contains(shown, GetParam().shown)) << shown;
    if (*GetParam().not_shown) {
        EXPECT_FALSE(Contains(shown, GetParam().not_shown)) << shown;
    }
}

// An empty shown is always contained, so the cut-character cases test only that no "Text: " line
// appeared: an encoding with a cut or lone lead byte is refused rather than shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiUtilityTexts,
    testing::Values(
        text_case{"TooltipWithDirectives", "imgui.SetTooltip('100% %s%n', 'not an argument')", "100% %s%n",
                  "not an argument"},
        text_case{"LogTextWithDirectives", "imgui.LogText('50% %d %s', 'not an argument')", "50% %d %s",
                  "not an argument"},
        text_case{"DebugLogWithDirectives", "imgui.DebugLog('%s%n at 100%', 'not an argument')", "%s%n at 100%",
                  "not an argument"},
        text_case{"EncodingOfWholeCharacters", "imgui.DebugTextEncoding('a\\xC3\\xA9\\xE2\\x82\\xAC')",
                  "Text: \"a\xC3\xA9\xE2\x82\xAC\"", ""},
        text_case{"EncodingOfACutFourByteCharacter", "imgui.DebugTextEncoding('a\\xF0')", "", "Text: "},
        text_case{"EncodingOfACutThreeByteCharacter", "imgui.DebugTextEncoding('a\\xE2\\x82')", "", "Text: "},
        text_case{"EncodingOfALoneLeadByte", "imgui.DebugTextEncoding('\\xC3')", "", "Text: "}),
    [](const testing::TestParamInfo<text_case>& info) { return info.param.label; });

// ---- misuse -------------------------------------------------------------------------------

struct misuse_case {
    const char* label;
    const char* chunk;
    const char* error;  // part of Dear ImGui's report
};

void PrintTo(const misuse_case& c, std::ostream* out) { *out << c.label; }

class ImguiUtilityMisuse : public ImguiUtilityRows, public testing::WithParamInterface<misuse_case> {};

// An end without its begin reaches Dear ImGui's error handling, which ends the frame.
TEST_P(ImguiUtilityMisuse, ReachesDearImguisErrorHandling) {
    // frame() returns the assertion's text, which must contain Dear ImGui's report for the
    // unmatched end.
    const std::string error = frame(GetParam().chunk);
    EXPECT_TRUE(Contains(error, GetParam().error)) << error;
}

// Each chunk ends something that has no matching begin, either at once or after its own end has
// already run.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiUtilityMisuse,
    testing::Values(misuse_case{"EndMenuBar", "imgui.EndMenuBar()", "Calling EndMenuBar() not from a menu-bar!"},
                    misuse_case{"EndMenuBarAfterItsEnd",
                                "imgui.Begin('Bar', nil, imgui.constant.WindowFlags.MenuBar) "
                                "if imgui.BeginMenuBar() then imgui.EndMenuBar() end imgui.EndMenuBar()",
                                "Calling EndMenuBar() not from a menu-bar!"},
                    misuse_case{"PopClipRect", "imgui.PopClipRect()", "Calling PopClipRect() too many times!"},
                    misuse_case{"PopClipRectPastItsPush",
                                "imgui.PushClipRect(0, 0, 10, 10, true) imgui.PopClipRect() imgui.PopClipRect()",
                                "Calling PopClipRect() too many times!"},
                    misuse_case{"EndPopup", "imgui.EndPopup()", "Calling EndPopup() too many times"},
                    misuse_case{"EndTabBar", "imgui.EndTabBar()", "Mismatched BeginTabBar()/EndTabBar()!"},
                    misuse_case{"EndDisabled", "imgui.EndDisabled()", "Calling EndDisabled() too many times!"}),
    [](const testing::TestParamInfo<misuse_case>& info) { return info.param.label; });

// ---- what reaches Dear ImGui --------------------------------------------------------------

struct table_case {
    const char* label;
    // Spliced after "BeginTable('t', 2", each part with its leading comma.
    const char* arguments;  // after the id and the column count
    ImVec2 outer_size;
    float inner_width;
};

void PrintTo(const table_case& c, std::ostream* out) { *out << c.label; }

class ImguiBeginTable : public ImguiUtilityRows, public testing::WithParamInterface<table_case> {};

// outer_size needs both of its numbers; a lone number after the flags is inner_width.
TEST_P(ImguiBeginTable, ReadsTheSizesByArgumentCount) {
    // The frame is opened by hand so the open table's data can be read before EndTable.
    imgui.begin_frame();
    ASSERT_EQ(run(std::string("began = imgui.BeginTable('t', 2") + GetParam().arguments + ")"), "");
    ASSERT_EQ(got("began"), "true");
    // TempData is read while the table is still current; after EndTable it may no longer describe
    // this table.
    const ImVec2 outer = GImGui->CurrentTable->TempData->UserOuterSize;
    const float inner = GImGui->CurrentTable->InnerWidth;
    ASSERT_EQ(run("imgui.EndTable()"), "");
    imgui.end_frame();
    EXPECT_EQ(outer.x, GetParam().outer_size.x);
    EXPECT_EQ(outer.y, GetParam().outer_size.y);
    EXPECT_EQ(inner, GetParam().inner_width);
}

// ", 0, 300" is flags 0 then a lone 300, read as inner_width. ", 0, 300, 200" is read as outer
// size 300x200, with inner width 0. A sixth number adds inner_width 250.
INSTANTIATE_TEST_SUITE_P(Cases, ImguiBeginTable,
                         testing::Values(table_case{"TwoArguments", "", {0, 0}, 0},
                                         table_case{"FourArguments", ", 0, 300", {0, 0}, 300},
                                         table_case{"FiveArguments", ", 0, 300, 200", {300, 200}, 0},
                                         table_case{"SixArguments", ", 0, 300, 200, 250", {300, 200}, 250}),
                         [](const testing::TestParamInfo<table_case>& info) { return info.param.label; });

TEST_F(ImguiUtilityRows, TableSetupColumnTakesTheUserIdOnlyAsTheFourthArgument) {
    imgui.begin_frame();
    // 'b' gets two arguments, so its id stays 0. 'c' passes 4294967295, which must arrive as
    // 0xFFFFFFFF. 'd' passes 7.
    ASSERT_EQ(run("imgui.BeginTable('t', 4) imgui.TableSetupColumn('a', 0, 0) imgui.TableSetupColumn('b', 0) "
                  "imgui.TableSetupColumn('c', 0, 0, 4294967295) imgui.TableSetupColumn('d', 0, 0, 7)"),
              "");
    // Column user ids are read while the table is still current, before EndTable.
    const ImGuiTable* table = GImGui->CurrentTable;
    const ImGuiID ids[] = {table->Columns[0].UserID, table->Columns[1].UserID, table->Columns[2].UserID,
                           table->Columns[3].UserID};
    ASSERT_EQ(run("imgui.EndTable()"), "");
    imgui.end_frame();
    EXPECT_EQ(ids[0], 0u);
    EXPECT_EQ(ids[1], 0u);
    EXPECT_EQ(ids[2], 0xFFFFFFFFu);
    EXPECT_EQ(ids[3], 7u);
}

TEST_F(ImguiUtilityRows, CalcTextSizeMeasuresTheWholeFirstText) {
    imgui.begin_frame();
    // The expected sizes are measured with Dear ImGui directly, in the same frame and font as the
    // Lua calls.
    const ImVec2 whole = ImGui::CalcTextSize("Alt##hidden");
    const ImVec2 visible = ImGui::CalcTextSize("Alt##hidden", nullptr, true);
    const ImVec2 wrapped = ImGui::CalcTextSize("Alt##hidden", nullptr, false, 1.0f);
    // The second text 'Alt' must be ignored, so "two" equals "one". A true third argument hides
    // the part after "##". A wrap width of 1 forces the text onto more lines.
    ASSERT_EQ(run("one = show(imgui.CalcTextSize('Alt##hidden')) "
                  "two = show(imgui.CalcTextSize('Alt##hidden', 'Alt')) "
                  "hidden = show(imgui.CalcTextSize('Alt##hidden', nil, true)) "
                  "wrapped = show(imgui.CalcTextSize('Alt##hidden', nil, false, 1))"),
              "");
    imgui.end_frame();
    // Formats a size as Lua's tostring would, so the compared texts match exactly.
    const auto text = [](ImVec2 size) { return script_text(size.x) + " " + script_text(size.y); };
    EXPECT_EQ(got("one"), text(whole));
    EXPECT_EQ(got("two"), text(whole));
    EXPECT_EQ(got("hidden"), text(visible));
    EXPECT_EQ(got("wrapped"), text(wrapped));
    EXPECT_GT(whole.x, visible.x);
    EXPECT_GT(wrapped.y, whole.y);
}

TEST_F(ImguiUtilityRows, GetItemIdIsUnsigned) {
    imgui.begin_frame();
    std::string label;
    // Tries "item0", "item1" and so on until one hashes above 0x7FFFFFFF, so that a signed reading
    // would come back negative.
    for (int n = 0; label.empty(); ++n) {
        const std::string candidate = "item" + std::to_string(n);
        // GetID hashes in the current window, the same window whose Button gets this id below.
        if (ImGui::GetID(candidate.c_str()) > 0x7FFFFFFFu) label = candidate;
    }
    const ImGuiID id = ImGui::GetID(label.c_str());
    ASSERT_EQ(run("imgui.Button('" + label + "') id = imgui.GetItemID()"), "");
    imgui.end_frame();
    // The id must come back as its unsigned decimal value.
    EXPECT_EQ(got("id"), std::to_string(id));
}

TEST_F(ImguiUtilityRows, DebugFlashStyleColorTakesOnlyStyleColours) {
    imgui.begin_frame();
    ASSERT_EQ(run("imgui.DebugFlashStyleColor(-1) imgui.DebugFlashStyleColor(imgui.constant.Col.COUNT) "
                  "imgui.DebugFlashStyleColor(2^32)"),
              "");
    // After the three refused indices the flash index is still ImGuiCol_COUNT, which is what the
    // check expects when nothing was flashed.
    const int refused = GImGui->DebugFlashStyleColorIdx;
    ASSERT_EQ(run("imgui.DebugFlashStyleColor(imgui.constant.Col.COUNT - 1)"), "");
    const int flashed = GImGui->DebugFlashStyleColorIdx;
    imgui.end_frame();
    EXPECT_EQ(refused, ImGuiCol_COUNT);
    EXPECT_EQ(flashed, ImGuiCol_COUNT - 1);
}

// ---- clicks -------------------------------------------------------------------------------

TEST_F(ImguiUtilityRows, MenuItem4TogglesItsFlagWhenActivated) {
    // The flag is read from and written back to the global lamp, so every click toggles it for the
    // next frame.
    const char* builder =
        "pressed, lamp = imgui.MenuItem_4('Lamp', 'L', lamp) x0, y0 = imgui.GetItemRectMin() "
        "x1, y1 = imgui.GetItemRectMax()";
    ASSERT_EQ(lua.run("lamp = false"), "");
    // Two frames before clicking, because a new window is hidden in its first frame and takes no
    // clicks.
    ASSERT_EQ(frame(builder), "");
    ASSERT_EQ(frame(builder), "");
    EXPECT_EQ(got("pressed"), "false");
    click(builder, centre_of_item(), ImGuiMouseButton_Left);
    EXPECT_EQ(got("pressed"), "true");
    EXPECT_EQ(got("lamp"), "true");
    // The second click turns the lamp back off.
    click(builder, centre_of_item(), ImGuiMouseButton_Left);
    EXPECT_EQ(got("lamp"), "false");
}

struct context_case {
    const char* label;
    // Lua appended after the button; it must set the global opened.
    const char* popup;  // sets `opened`, after the button 'target'
    bool in_void;       // click outside every window rather than on the button
    // A mouse button index, such as ImGuiMouseButton_Right.
    int button;
    // Whether that click must leave the popup open.
    bool opens;
};

void PrintTo(const context_case& c, std::ostream* out) { *out << c.label; }

class ImguiContextPopup : public ImguiUtilityRows, public testing::WithParamInterface<context_case> {};

// Without arguments these rows pass no id and popup flags 1: the right button opens them.
TEST_P(ImguiContextPopup, OpensOnTheRightButtonByDefault) {
    // The button's rectangle goes into x0, y0, x1, y1 for centre_of_item.
    const std::string builder = std::string("imgui.Button('target') x0, y0 = imgui.GetItemRectMin() "
                                            "x1, y1 = imgui.GetItemRectMax() ") +
                                GetParam().popup;
    ASSERT_EQ(frame(builder), "");
    ASSERT_EQ(frame(builder), "");
    EXPECT_EQ(got("opened"), "false");
    // The void cases click at (700, 500) instead of the button.
    click(builder, GetParam().in_void ? ImVec2(700, 500) : centre_of_item(), GetParam().button);
    EXPECT_EQ(got("opened"), GetParam().opens ? "true" : "false");
}

// EndPopup runs only when the popup began, keeping the pair balanced.
#define BEGUN(call) "opened = " call " if opened then imgui.EndPopup() end"

// Each row opens its popup on the right button only; a left click must leave it closed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImguiContextPopup,
    testing::Values(
        context_case{"ItemRight", BEGUN("imgui.BeginPopupContextItem()"), false, ImGuiMouseButton_Right, true},
        context_case{"ItemLeft", BEGUN("imgui.BeginPopupContextItem()"), false, ImGuiMouseButton_Left, false},
        context_case{"WindowRight", BEGUN("imgui.BeginPopupContextWindow()"), false, ImGuiMouseButton_Right, true},
        context_case{"WindowLeft", BEGUN("imgui.BeginPopupContextWindow()"), false, ImGuiMouseButton_Left, false},
        context_case{"VoidRight", BEGUN("imgui.BeginPopupContextVoid()"), true, ImGuiMouseButton_Right, true},
        context_case{"VoidLeft", BEGUN("imgui.BeginPopupContextVoid()"), true, ImGuiMouseButton_Left, false},
        context_case{"OnItemClickRight", "imgui.OpenPopupOnItemClick() opened = imgui.IsPopupOpen('', 1024)", false,
                     ImGuiMouseButton_Right, true},
        context_case{"OnItemClickLeft", "imgui.OpenPopupOnItemClick() opened = imgui.IsPopupOpen('', 1024)", false,
                     ImGuiMouseButton_Left, false}),
    [](const testing::TestParamInfo<context_case>& info) { return info.param.label; });

// ---- files --------------------------------------------------------------------------------

class ImguiUtilityFiles : public ImguiUtilityRows {
protected:
    void SetUp() override {
        // The base SetUp runs first so the sink and show() are in place.
        ImguiUtilityRows::SetUp();
        // A folder per test, named after the test, so tests never share files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("ravlo_imgui_files_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(directory_);
    }
    // Removes the folder and everything the test wrote in it.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return (directory_ / name).string(); }
    static std::string contents(const std::string& file) {
        // Read in binary so newlines compare exactly.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path directory_;
};

TEST_F(ImguiUtilityFiles, LogToFileAppendsToTheNamedFile) {
    const std::string log = path("flight.log");
    // The file already holds a line, so appending can be told apart from overwriting.
    std::ofstream(log) << "earlier\n";
    // The leading LogFinish ends any logging already active. -1 is the auto-open depth argument,
    // and the text is logged unformatted.
    ASSERT_EQ(frame("imgui.LogFinish() imgui.LogToFile(-1, '" + log + "') imgui.LogText('100% %s') imgui.LogFinish()"),
              "");
    EXPECT_EQ(contents(log), "earlier\n100% %s\n");
}

// Without a name Dear ImGui logs to io.LogFilename, "imgui_log.txt" unless the host changed it.
TEST_F(ImguiUtilityFiles, LogToFileWithoutANameUsesDearImguisFile) {
    const std::string log = path("imgui_log.txt");
    // LogFilename points into log's buffer, so it must be reset (below) before log goes out of
    // scope.
    ImGui::GetIO().LogFilename = log.c_str();
    // Both LogToFile() and LogToFile(-1, nil) must fall back to io.LogFilename. The second run
    // appends, giving "a\nb\n".
    ASSERT_EQ(frame("imgui.LogFinish() imgui.LogToFile() imgui.LogText('a') imgui.LogFinish() "
                    "imgui.LogToFile(-1, nil) imgui.LogText('b') imgui.LogFinish()"),
              "");
    ImGui::GetIO().LogFilename = nullptr;
    EXPECT_EQ(contents(log), "a\nb\n");
}

TEST_F(ImguiUtilityFiles, IniSettingsGoToAndComeFromTheNamedFile) {
    const std::string saved = path("saved.ini");
    const std::string loaded = path("loaded.ini");
    // Settings for a window named Loaded at position 123,45.
    std::ofstream(loaded) << "[Window][Loaded]\nPos=123,45\nSize=200,100\n";
    // Saving writes the current windows. Loading a file that does not exist must raise neither a
    // Lua error nor an assertion.
    ASSERT_EQ(frame("imgui.SaveIniSettingsToDisk('" + saved + "') imgui.LoadIniSettingsFromDisk('" + loaded +
                    "') imgui.LoadIniSettingsFromDisk('" + path("missing.ini") + "')"),
              "");
    imgui.begin_frame();
    // Begin is called directly in C++ so the position applied from the loaded settings can be
    // read.
    ImGui::Begin("Loaded");
    const ImVec2 position = ImGui::GetWindowPos();
    ImGui::End();
    imgui.end_frame();
    // The builder window shows up in the saved file under [Window][Builder].
    EXPECT_TRUE(Contains(contents(saved), "[Window][Builder]"));
    EXPECT_EQ(position.x, 123.0f);
    EXPECT_EQ(position.y, 45.0f);
}

}  // namespace
