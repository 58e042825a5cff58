// Rows that query and change the current window, the next window and named windows.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_conditions.h"
#include "imgui_bindings/read_kinds_windows.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// A row with no read kinds takes no arguments, and a vector result such as GetWindowPos reaches
// the script as two numbers, x then y. The suffix of SetWindowPos_3, SetWindowSize_3,
// SetWindowCollapsed_3 and SetWindowFocus_1 counts the parameters of Dear ImGui's overload that
// names its window by a string, so each overload has a row name of its own. An optional kind gives
// its template arguments only when the script passes none of its slots: OptInt<0> gives flags 0,
// and OptRatio2<0, 0> puts the pivot at the window's top left corner.
RAVLO_IMGUI_ROW(IsWindowAppearing, ImGui::IsWindowAppearing)
RAVLO_IMGUI_ROW(IsWindowCollapsed, ImGui::IsWindowCollapsed)
RAVLO_IMGUI_ROW(IsWindowFocused, ImGui::IsWindowFocused, OptInt<0>)
RAVLO_IMGUI_ROW(IsWindowHovered, ImGui::IsWindowHovered, OptInt<0>)
RAVLO_IMGUI_ROW(GetWindowPos, ImGui::GetWindowPos)
RAVLO_IMGUI_ROW(GetWindowSize, ImGui::GetWindowSize)
RAVLO_IMGUI_ROW(GetWindowWidth, ImGui::GetWindowWidth)
RAVLO_IMGUI_ROW(GetWindowHeight, ImGui::GetWindowHeight)
RAVLO_IMGUI_ROW(SetNextWindowPos, ImGui::SetNextWindowPos, Length2, OptCond, OptRatio2<0, 0>)
RAVLO_IMGUI_ROW(SetNextWindowSize, ImGui::SetNextWindowSize, Length2, OptCond)
RAVLO_IMGUI_ROW(SetNextWindowContentSize, ImGui::SetNextWindowContentSize, Length2)
RAVLO_IMGUI_ROW(SetNextWindowCollapsed, ImGui::SetNextWindowCollapsed, Bool, OptCond)
RAVLO_IMGUI_ROW(SetNextWindowFocus, ImGui::SetNextWindowFocus)
RAVLO_IMGUI_ROW(SetNextWindowScroll, ImGui::SetNextWindowScroll, Length2)
RAVLO_IMGUI_ROW(SetNextWindowBgAlpha, ImGui::SetNextWindowBgAlpha, Float)
RAVLO_IMGUI_ROW(SetWindowPos, ImGui::SetWindowPos, Length2, OptCond)
RAVLO_IMGUI_ROW(SetWindowSize, ImGui::SetWindowSize, Length2, OptCond)
RAVLO_IMGUI_ROW(SetWindowCollapsed, ImGui::SetWindowCollapsed, Bool, OptCond)
RAVLO_IMGUI_ROW(SetWindowFocus, ImGui::SetWindowFocus)
RAVLO_IMGUI_ROW(SetWindowFontScale, ImGui::SetWindowFontScale, WindowFontScale)
RAVLO_IMGUI_ROW(SetWindowPos_3, ImGui::SetWindowPos, String, Length2, OptCond)
RAVLO_IMGUI_ROW(SetWindowSize_3, ImGui::SetWindowSize, String, Length2, OptCond)
RAVLO_IMGUI_ROW(SetWindowCollapsed_3, ImGui::SetWindowCollapsed, String, Bool, OptCond)
RAVLO_IMGUI_ROW(SetWindowFocus_1, ImGui::SetWindowFocus, String)

}  // namespace imgui_rows
