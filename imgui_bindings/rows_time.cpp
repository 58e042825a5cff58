// Rows for Dear ImGui's time and frame count.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

namespace imgui_rows {

RAVLO_IMGUI_ROW(GetTime, ImGui::GetTime)
RAVLO_IMGUI_ROW(GetFrameCount, ImGui::GetFrameCount)

}  // namespace imgui_rows
