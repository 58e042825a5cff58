// Rows that read and set the current window's scrolling.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(GetScrollX, ImGui::GetScrollX)
RAVLO_IMGUI_ROW(GetScrollY, ImGui::GetScrollY)
RAVLO_IMGUI_ROW(SetScrollX, ImGui::SetScrollX, Float)
RAVLO_IMGUI_ROW(SetScrollY, ImGui::SetScrollY, Float)
RAVLO_IMGUI_ROW(GetScrollMaxX, ImGui::GetScrollMaxX)
RAVLO_IMGUI_ROW(GetScrollMaxY, ImGui::GetScrollMaxY)
RAVLO_IMGUI_ROW(SetScrollHereX, ImGui::SetScrollHereX, OptFloat<0.5f>)
RAVLO_IMGUI_ROW(SetScrollHereY, ImGui::SetScrollHereY, OptFloat<0.5f>)
RAVLO_IMGUI_ROW(SetScrollFromPosX, ImGui::SetScrollFromPosX, Float, OptFloat<0.5f>)
RAVLO_IMGUI_ROW(SetScrollFromPosY, ImGui::SetScrollFromPosY, Float, OptFloat<0.5f>)

}  // namespace imgui_rows
