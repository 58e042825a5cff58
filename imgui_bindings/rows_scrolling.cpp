// Rows that read and set the current window's scrolling.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// The rows act on the current window. The Set rows take pixel offsets read as Length. The
// OptRatio<0.5f> default centres the target; for example, a ratio of 0 puts it at the top or left
// edge, and 1 puts it at the bottom or right edge.
RAVLO_IMGUI_ROW(GetScrollX, ImGui::GetScrollX)
RAVLO_IMGUI_ROW(GetScrollY, ImGui::GetScrollY)
RAVLO_IMGUI_ROW(SetScrollX, ImGui::SetScrollX, Length)
RAVLO_IMGUI_ROW(SetScrollY, ImGui::SetScrollY, Length)
RAVLO_IMGUI_ROW(GetScrollMaxX, ImGui::GetScrollMaxX)
RAVLO_IMGUI_ROW(GetScrollMaxY, ImGui::GetScrollMaxY)
RAVLO_IMGUI_ROW(SetScrollHereX, ImGui::SetScrollHereX, OptRatio<0.5f>)
RAVLO_IMGUI_ROW(SetScrollHereY, ImGui::SetScrollHereY, OptRatio<0.5f>)
RAVLO_IMGUI_ROW(SetScrollFromPosX, ImGui::SetScrollFromPosX, Length, OptRatio<0.5f>)
RAVLO_IMGUI_ROW(SetScrollFromPosY, ImGui::SetScrollFromPosY, Length, OptRatio<0.5f>)

}  // namespace imgui_rows
