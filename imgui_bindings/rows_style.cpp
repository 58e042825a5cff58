// Rows for the style-colour stack and packed colours.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

using StyleColour = Index<0, ImGuiCol_COUNT>;

RAVLO_IMGUI_ROW(PushStyleColor, ImGui::PushStyleColor, StyleColour, U32)
RAVLO_IMGUI_ROW(PushStyleColor_2, ImGui::PushStyleColor, StyleColour, Vec4)
RAVLO_IMGUI_ROW(PopStyleColor, ImGui::PopStyleColor, OptInt<1>)
RAVLO_IMGUI_ROW(GetColorU32_1, ImGui::GetColorU32, Vec4)

}  // namespace imgui_rows
