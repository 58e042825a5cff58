// Rows for the font, style-colour and style-variable stacks, style values and packed colours.
#include "imgui.h"
#include "imgui_bindings/style_values.h"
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
// The values are narrowed to what Dear ImGui can floor through an int (style_values.h).
RAVLO_IMGUI_ROW_AS(PushStyleVar, ImGui::PushStyleVar, ([](ImGuiStyleVar idx, float val) {
                       ImGui::PushStyleVar(idx, imgui_bind::NarrowStyleValue(idx, val));
                   }),
                   StyleVariable, Float)
RAVLO_IMGUI_ROW_AS(PushStyleVar_2, ImGui::PushStyleVar, ([](ImGuiStyleVar idx, const ImVec2& val) {
                       ImGui::PushStyleVar(idx, imgui_bind::NarrowStyleValue(idx, val));
                   }),
                   StyleVariable, Vec2)
RAVLO_IMGUI_ROW_AS(PushStyleVarX, ImGui::PushStyleVarX, ([](ImGuiStyleVar idx, float val_x) {
                       ImGui::PushStyleVarX(idx, imgui_bind::NarrowStyleComponent(idx, 0, val_x));
                   }),
                   StyleVariable, Float)
RAVLO_IMGUI_ROW_AS(PushStyleVarY, ImGui::PushStyleVarY, ([](ImGuiStyleVar idx, float val_y) {
                       ImGui::PushStyleVarY(idx, imgui_bind::NarrowStyleComponent(idx, 1, val_y));
                   }),
                   StyleVariable, Float)
RAVLO_IMGUI_ROW(PopStyleVar, ImGui::PopStyleVar, OptInt<1>)
RAVLO_IMGUI_ROW(GetFontSize, ImGui::GetFontSize)
RAVLO_IMGUI_ROW(GetFontTexUvWhitePixel, ImGui::GetFontTexUvWhitePixel)
RAVLO_IMGUI_ROW(GetColorU32, ImGui::GetColorU32, StyleColour, OptFloat<1>)
RAVLO_IMGUI_ROW(GetColorU32_1, ImGui::GetColorU32, Vec4)
RAVLO_IMGUI_ROW(GetColorU32_2, ImGui::GetColorU32, U32, OptFloat<1>)

}  // namespace imgui_rows
