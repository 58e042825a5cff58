// docs/imgui.md against the binding table: its generated reference must be what the rows'
// descriptions give now, and the generator must say what the binding conventions say.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/imgui_header.h"
#include "tools/imgui_reference/reference.h"

namespace {

// The file is read in binary, so line endings stay as stored. A file that cannot be opened gives
// an empty text, which the first reference test reports as missing.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference is generated once, from the header read at IMGUI_HEADER_PATH, and shared by every
// test here.
const std::string& Reference() {
    static const std::string reference =
        imgui_reference::Reference(ravlo_test::read_imgui_header(ReadText(IMGUI_HEADER_PATH)));
    return reference;
}

// The first line where two texts differ, numbered from 1, with both versions.
std::string FirstDifference(const std::string& have, const std::string& want) {
    std::istringstream a(have), b(want);
    std::string line_a, line_b;
    for (int number = 1;; ++number) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) return "";
        if (!more_a || !more_b || line_a != line_b)
            return "line " + std::to_string(number) + "\n  in the file: " + (more_a ? line_a : "(end)") +
                   "\n  generated:   " + (more_b ? line_b : "(end)");
    }
}

// The freshly generated reference is spliced into the document's own text. Equality with the
// unchanged document means its stored part is current.
TEST(ImguiReference, DocumentHoldsTheReferenceOfTheTableAsItIs) {
    const std::string document = ReadText(RAVLO_SOURCE_DIR "/docs/imgui.md");
    ASSERT_FALSE(document.empty()) << "docs/imgui.md is missing";
    // nullopt here means WithReference could not find the marker pair.
    const std::optional<std::string> current = imgui_reference::WithReference(document, Reference());
    ASSERT_TRUE(current.has_value()) << "docs/imgui.md has lost the marker lines of its generated part";
    EXPECT_TRUE(*current == document)
        << "docs/imgui.md does not describe the binding table as it is; regenerate its reference with\n"
           "  cmake --build build-test --target imgui_reference && build-test/tools/imgui_reference docs/imgui.md\n"
           "first difference at "
        << FirstDifference(document, *current);
}

// A row's line in the reference: arguments in order with their defaults, the value first and
// then what comes back through pointers.
struct reference_line {
    // `row` only names the case, and `line` is text that must appear somewhere in the reference.
    const char* row;
    const char* line;
};

void PrintTo(const reference_line& c, std::ostream* out) { *out << c.row; }

class ImguiReferenceLine : public testing::TestWithParam<reference_line> {};

// This is a substring search, so a case may give a whole row or only a run of its arguments, as
// DragIntRange2 does. On failure the whole reference is printed.
TEST_P(ImguiReferenceLine, DescribesTheRow) {
    EXPECT_NE(Reference().find(GetParam().line), std::string::npos) << Reference();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ImguiReferenceLine,
    testing::Values(
        reference_line{"Begin",
                       "| `Begin` | `ImGui::Begin` | `name` text, `p_open` boolean (optional; returned when given), "
                       "`flags` integer = 0 | boolean, `p_open` boolean, when given |"},
        reference_line{"SliderFloat",
                       "| `SliderFloat` | `ImGui::SliderFloat` | `label` text, `v` number (returned), `v_min` number, "
                       "`v_max` number, `format` format (\"%.3f\" if it does not fit), `flags` integer = 0 | "
                       "boolean, `v` number |"},
        reference_line{"DragIntRange2",
                       "`v_current_min` integer (returned), `v_current_max` integer (returned), `v_speed` number = 1"},
        reference_line{"ProgressBar", "`size_arg` x, y = -1.1754944e-38, 0, `overlay` text = nil | none |"},
        reference_line{"Text", "| `Text` | `ImGui::Text` | `fmt` text, shown as written | none |"},
        reference_line{"GetColorU32_1", "| `GetColorU32_1` | `ImGui::GetColorU32` | `col` x, y, z, w | u32 |"},
        reference_line{"CheckboxFlags_3", "`flags` u32 (returned), `flags_value` u32 | boolean, `flags` u32 |"},
        reference_line{"GetClipboardText", "| `GetClipboardText` | `ImGui::GetClipboardText` | none | text or nil |"},
        reference_line{"DrawList_AddImage",
                       "| `DrawList_AddImage` | `ImDrawList::AddImage` | `tex_ref` texture id, `p_min` x, y, "
                       "`p_max` x, y, `uv_min` x, y = 0, 0, `uv_max` x, y = 1, 1, `col` u32 | none |"}),
    [](const testing::TestParamInfo<reference_line>& info) { return std::string(info.param.row); });

// The expected result is the text before the markers, then the new text, then the text after.
// Neither marker, nor the old rows, nor the newline after the end marker remain.
TEST(ImguiReference, ReplacesOnlyTheGeneratedPart) {
    const std::string before = "# Title\n\nHand-written.\n\n";
    const std::string after = "\n## Notes\n\nAlso hand-written.\n";
    const std::string document = before + std::string(imgui_reference::kBeginMarker) + "\nold rows\n" +
                                 std::string(imgui_reference::kEndMarker) + "\n" + after;
    const std::optional<std::string> updated = imgui_reference::WithReference(document, "NEW\n");
    ASSERT_TRUE(updated.has_value());
    EXPECT_EQ(*updated, before + "NEW\n" + after);
}

// A document with neither marker, or with only the begin marker, gives nullopt rather than a
// partial replacement.
TEST(ImguiReference, RefusesADocumentWithoutItsMarkers) {
    EXPECT_FALSE(imgui_reference::WithReference("# Title\n", "NEW\n").has_value());
    EXPECT_FALSE(imgui_reference::WithReference(std::string(imgui_reference::kBeginMarker) + "\n", "NEW\n").has_value());
}

}  // namespace
