// Rows that show text. The texts are shown as the script wrote them, never as formats.
#include "imgui.h"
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
                   AsWritten, OptString)
RAVLO_IMGUI_ROW_AS(Text, ImGui::Text, ([](Verbatim text) { ImGui::Text(kAsWritten, text.length, text.text); }),
                   AsWritten)
RAVLO_IMGUI_ROW_AS(TextColored, ImGui::TextColored, ([](const ImVec4& col, Verbatim text) {
                       ImGui::TextColored(col, kAsWritten, text.length, text.text);
                   }),
                   Vec4, AsWritten)

}  // namespace imgui_rows
