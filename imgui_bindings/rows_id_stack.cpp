// Rows for the ID stack.
#include "imgui.h"
#include "imgui_bindings/read_kinds_windows.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::Verbatim;

namespace imgui_rows {

// The two-text forms: the second text stands where Dear ImGui takes the end of the first; a
// separate Lua string cannot mark a place in the first, so it is read and changes nothing,
// and the end passed is that of the first text's own string.
RAVLO_IMGUI_ROW(PushID, ImGui::PushID, String)
RAVLO_IMGUI_ROW_AS(PushID_2, ImGui::PushID,
                   ([](Verbatim id, const char*) { ImGui::PushID(id.text, id.text + id.length); }), TextToItsEnd,
                   String)
RAVLO_IMGUI_ROW(PushID_1, ImGui::PushID, Int)
RAVLO_IMGUI_ROW(PopID, ImGui::PopID)
RAVLO_IMGUI_ROW(GetID, ImGui::GetID, String)
RAVLO_IMGUI_ROW_AS(GetID_2, ImGui::GetID,
                   ([](Verbatim id, const char*) { return ImGui::GetID(id.text, id.text + id.length); }),
                   TextToItsEnd, String)
RAVLO_IMGUI_ROW(GetID_1, ImGui::GetID, Int)

}  // namespace imgui_rows
