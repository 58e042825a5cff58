// Rows for the colour button and the colour-edit options.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(ColorButton, ImGui::ColorButton, String, Vec4, OptInt<0>, OptVec2<0, 0>)
RAVLO_IMGUI_ROW(SetColorEditOptions, ImGui::SetColorEditOptions, Int)

}  // namespace imgui_rows
