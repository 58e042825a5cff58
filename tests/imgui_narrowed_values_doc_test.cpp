// docs/imgui.md's table of narrowed values against the bounds the bindings use: each figure it
// gives a script is made here from the constant that sets it, so neither can change alone.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/ini_files.h"
#include "imgui_bindings/integer_ranges.h"
#include "imgui_bindings/key_repeat.h"
#include "imgui_bindings/style_values.h"
#include "imgui_bindings/table_settings.h"
#include "tests/support/plugin_fixture.h"

namespace {

// Only spaces are stripped, not tabs, from both ends; "  a b " gives "a b", and an all-space cell
// gives "".
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of each row of the table under the heading, header and rule lines included.
std::vector<std::vector<std::string>> TableUnder(const std::string& document, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    // The heading must fill a whole line with a newline before it, so a heading on the document's
    // first line is not found; a missing heading gives no rows.
    const size_t at = document.find("\n" + heading + "\n");
    // The +2 skips the newline before the heading and the one after it, so reading starts on the
    // next line.
    std::istringstream lines(at == std::string::npos ? "" : document.substr(at + heading.size() + 2));
    std::string line;
    bool in_table = false;
    while (std::getline(lines, line)) {
        // A line starting with # is the next heading; it ends the search even when no table was
        // found.
        if (line.rfind("#", 0) == 0) break;
        // Lines not starting with | are skipped until the table begins and end it once it has.
        if (line.rfind("|", 0) != 0) {
            if (in_table) break;
            continue;
        }
        in_table = true;
        std::vector<std::string> cells;
        // The leading | is dropped before splitting on |. getline yields no empty piece after a
        // trailing |, so "| a | b |" gives the cells "a" and "b", and the rule line gives cells of
        // dashes.
        std::istringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(Trimmed(cell));
        rows.push_back(cells);
    }
    return rows;
}

// The table is parsed once into a function-local static and shared by every case. RAVLO_SOURCE_DIR
// is joined to the path as adjacent string literals.
const std::vector<std::vector<std::string>>& NarrowedValues() {
    static const std::vector<std::vector<std::string>> table =
        TableUnder(ravlo_test::read_file(RAVLO_SOURCE_DIR "/docs/imgui.md"), "### Values narrowed");
    return table;
}

// The third cell of the row whose first two cells these are.
std::optional<std::string> WhatReaches(const std::string& functions, const std::string& value) {
    // The first matching row wins. Rows with fewer than three cells, such as a short rule line,
    // are skipped, and no match gives nullopt.
    for (const std::vector<std::string>& row : NarrowedValues())
        if (row.size() >= 3 && row[0] == functions && row[1] == value) return row[2];
    return std::nullopt;
}

// The bound is truncated toward zero before printing, so a bound of 2.5 would give "within ±2".
std::string Within(double bound) { return "within ±" + std::to_string(static_cast<long long>(bound)); }

struct narrowed_value {
    const char* label;
    std::string functions;  // the row's first two cells
    std::string value;
    std::string says;  // a part of its third cell, made from the bindings' constant
};

void PrintTo(const narrowed_value& c, std::ostream* out) { *out << c.label; }

class ImguiNarrowedValuesDoc : public testing::TestWithParam<narrowed_value> {};

// The test passes when `says` occurs anywhere in the cell, so the document may put words around
// the figure but must give the figure as made here.
TEST_P(ImguiNarrowedValuesDoc, GivesTheBoundTheBindingsUse) {
    const narrowed_value& c = GetParam();
    const std::optional<std::string> cell = WhatReaches(c.functions, c.value);
    ASSERT_TRUE(cell.has_value()) << "docs/imgui.md has no row " << c.functions << " | " << c.value
                                  << " under \"### Values narrowed\"";
    EXPECT_NE(cell->find(c.says), std::string::npos) << "the row says: " << *cell << "\nthe bindings: " << c.says;
}

// The IniFileSize case shifts the limit right by 20 bits. A limit of 8388608 gives "8 MiB", but
// one that is not a whole number of MiB would be rounded down in the expected text, so this stops
// the build instead.
static_assert(imgui_bind::kMaxIniFileBytes % (1 << 20) == 0, "the table gives the ini size limit in MiB");

// std::ilogb gives a value's binary exponent, so a bound of 1024 gives "2^10". The LayoutValues
// text ends in "(2^n:", so the cell must continue with a colon right after the exponent. For
// TableColumns the count appears in the row's second cell and in the text sought.
INSTANTIATE_TEST_SUITE_P(
    Rows, ImguiNarrowedValuesDoc,
    testing::Values(
        narrowed_value{"FocusOffset", "`SetKeyboardFocusHere`", "the offset",
                       "at most " + std::to_string(imgui_bind::kMaxFocusOffset)},
        narrowed_value{"IntRange", "`SliderInt`, `VSliderInt`, `DragInt`, `DragIntRange2`", "each end of the range",
                       Within(imgui_bind::kIntRangeLimit)},
        narrowed_value{"IntDragSpeed", "`DragInt`, `DragIntRange2`", "the speed",
                       Within(imgui_bind::kMaxIntDragSpeed)},
        narrowed_value{"IntDragValues", "`DragInt`, `DragIntRange2`", "the values", Within(imgui_bind::kIntRangeLimit)},
        narrowed_value{"KeyRepeatCount", "`GetKeyPressedAmount`", "the repeat rate",
                       "within 2^" + std::to_string(std::ilogb(imgui_bind::kMaxRepeatCount))},
        narrowed_value{"StyleValues", "`PushStyleVar`, `PushStyleVar_2`, `PushStyleVarX`, `PushStyleVarY`",
                       "each number", Within(imgui_bind::kMaxStyleValue)},
        narrowed_value{"LayoutValues",
                       "`SetCursorPos`, `SetCursorPosX`, `SetCursorPosY`, `SetCursorScreenPos`, `SameLine`, `Dummy`, "
                       "`Indent`, `Unindent`, `SetNextWindowPos`, `SetNextWindowSize`, `SetNextWindowContentSize`, "
                       "`SetNextWindowScroll`, `SetWindowPos`, `SetWindowSize` and their `_3` forms, `BeginChild`, "
                       "`BeginChild_4`, `BeginListBox`, `SetScrollX`, `SetScrollY`, `SetScrollFromPosX`, "
                       "`SetScrollFromPosY`, `PushItemWidth`, `SetNextItemWidth`, `PushTextWrapPos`, `Button`, "
                       "`InvisibleButton`, `Selectable`, `Selectable_4`, `Image`, `ImageWithBg`, `ImageButton`, "
                       "`ProgressBar`, `VSliderFloat`, `VSliderInt`, `ColorButton`, `BeginTable`, `TableNextRow`, "
                       "`TableSetupColumn`, `SetColumnWidth`, `SetColumnOffset`, `PushClipRect`, `IsRectVisible`, "
                       "`IsRectVisible_2`, `IsMouseHoveringRect`, `CalcTextSize`",
                       "each position, size and width",
                       Within(imgui_bind::kLayoutLimit) + " (2^" + std::to_string(std::ilogb(imgui_bind::kLayoutLimit)) +
                           ":"},
        narrowed_value{"IniFileSize", "`LoadIniSettingsFromDisk`", "the path",
                       "at most " + std::to_string(imgui_bind::kMaxIniFileBytes >> 20) + " MiB"},
        narrowed_value{"IniTableCount", "`LoadIniSettingsFromDisk`", "the file's text",
                       "count is not 1 to " + std::to_string(imgui_bind::kMaxSettingsColumns)},
        narrowed_value{"TableColumns", "`BeginTable`",
                       "more than " + std::to_string(imgui_bind::kMaxSettingsColumns) + " columns",
                       "Tables of up to " + std::to_string(imgui_bind::kMaxSettingsColumns) + " columns are unchanged"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
