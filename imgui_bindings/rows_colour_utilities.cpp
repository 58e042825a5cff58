// Rows for style colour names and the packed colour conversions. They need no context: the
// name is a constant text and the conversions are arithmetic.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW_ANYWHERE(GetStyleColorName, ImGui::GetStyleColorName, Index<0, ImGuiCol_COUNT>)
RAVLO_IMGUI_ROW_ANYWHERE(ColorConvertU32ToFloat4, ImGui::ColorConvertU32ToFloat4, U32)
RAVLO_IMGUI_ROW_ANYWHERE(ColorConvertFloat4ToU32, ImGui::ColorConvertFloat4ToU32, Vec4)

}  // namespace imgui_rows
