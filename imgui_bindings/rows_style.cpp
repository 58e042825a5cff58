// Rows for the font, style-colour and style-variable stacks, style values and packed colours.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

using StyleColour = Index<0, ImGuiCol_COUNT>;
// Whether the variable holds one float or two is Dear ImGui's own check: it refuses the push
// of a form that does not fit with its own error, as it does a pop of no push.
using StyleVariable = Index<0, ImGuiStyleVar_COUNT>;

// Scripts push no fonts, so this pops the frame's own entry (NewFrame pushes it); Dear ImGui
// then reports the pop that the frame's end makes as one too many.
RAVLO_IMGUI_ROW(PopFont, ImGui::PopFont)
RAVLO_IMGUI_ROW(PushStyleColor, ImGui::PushStyleColor, StyleColour, U32)
RAVLO_IMGUI_ROW(PushStyleColor_2, ImGui::PushStyleColor, StyleColour, Vec4)
RAVLO_IMGUI_ROW(PopStyleColor, ImGui::PopStyleColor, OptInt<1>)
RAVLO_IMGUI_ROW(PushStyleVar, ImGui::PushStyleVar, StyleVariable, Float)
RAVLO_IMGUI_ROW(PushStyleVar_2, ImGui::PushStyleVar, StyleVariable, Vec2)
RAVLO_IMGUI_ROW(PushStyleVarX, ImGui::PushStyleVarX, StyleVariable, Float)
RAVLO_IMGUI_ROW(PushStyleVarY, ImGui::PushStyleVarY, StyleVariable, Float)
RAVLO_IMGUI_ROW(PopStyleVar, ImGui::PopStyleVar, OptInt<1>)
RAVLO_IMGUI_ROW(GetFontSize, ImGui::GetFontSize)
RAVLO_IMGUI_ROW(GetFontTexUvWhitePixel, ImGui::GetFontTexUvWhitePixel)
RAVLO_IMGUI_ROW(GetColorU32, ImGui::GetColorU32, StyleColour, OptFloat<1>)
RAVLO_IMGUI_ROW(GetColorU32_1, ImGui::GetColorU32, Vec4)
RAVLO_IMGUI_ROW(GetColorU32_2, ImGui::GetColorU32, U32, OptFloat<1>)

}  // namespace imgui_rows
