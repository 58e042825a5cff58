// Rows that show text. The texts are shown as the script wrote them, never as formats.
#include "imgui.h"
#include "imgui_bindings/read_kinds_windows.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::kAsWritten;
using imgui_bind::Verbatim;

namespace imgui_rows {

// The second text stands where Dear ImGui takes the end of the first; a separate Lua string
// cannot mark a place in the first, so it is read and changes nothing.
RAVLO_IMGUI_ROW_AS(TextUnformatted, ImGui::TextUnformatted,
                   ([](Verbatim text, const char*) { ImGui::TextUnformatted(text.text, text.text + text.length); }),
                   TextToItsEnd, OptString)
// The format-and-arguments rows show their one text through kAsWritten.
RAVLO_IMGUI_ROW_AS(Text, ImGui::Text, ([](Verbatim text) { ImGui::Text(kAsWritten, text.length, text.text); }),
                   AsWritten)
RAVLO_IMGUI_ROW_AS(TextColored, ImGui::TextColored, ([](const ImVec4& col, Verbatim text) {
                       ImGui::TextColored(col, kAsWritten, text.length, text.text);
                   }),
                   Vec4, AsWritten)
RAVLO_IMGUI_ROW_AS(TextDisabled, ImGui::TextDisabled,
                   ([](Verbatim text) { ImGui::TextDisabled(kAsWritten, text.length, text.text); }), AsWritten)
RAVLO_IMGUI_ROW_AS(TextWrapped, ImGui::TextWrapped,
                   ([](Verbatim text) { ImGui::TextWrapped(kAsWritten, text.length, text.text); }), AsWritten)
RAVLO_IMGUI_ROW_AS(LabelText, ImGui::LabelText, ([](const char* label, Verbatim text) {
                       ImGui::LabelText(label, kAsWritten, text.length, text.text);
                   }),
                   String, AsWritten)
RAVLO_IMGUI_ROW_AS(BulletText, ImGui::BulletText,
                   ([](Verbatim text) { ImGui::BulletText(kAsWritten, text.length, text.text); }), AsWritten)
RAVLO_IMGUI_ROW(SeparatorText, ImGui::SeparatorText, String)

}  // namespace imgui_rows
