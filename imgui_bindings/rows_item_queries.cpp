// Rows that query the last item, or any item.
#include "imgui.h"
#include "imgui_bindings/read_kinds_input.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// The IsItem and GetItem rows answer about the last item submitted before the row runs, so a
// script must call them right after the widget it asks about. IsItemHovered's hover flags default
// to 0 when left out (OptInt<0>), and IsItemClicked's optional button is range-checked by
// OptMouseButton from read_kinds_input.h.
RAVLO_IMGUI_ROW(IsItemHovered, ImGui::IsItemHovered, OptInt<0>)
RAVLO_IMGUI_ROW(IsItemActive, ImGui::IsItemActive)
RAVLO_IMGUI_ROW(IsItemFocused, ImGui::IsItemFocused)
RAVLO_IMGUI_ROW(IsItemClicked, ImGui::IsItemClicked, OptMouseButton)
RAVLO_IMGUI_ROW(IsItemVisible, ImGui::IsItemVisible)
RAVLO_IMGUI_ROW(IsItemEdited, ImGui::IsItemEdited)
RAVLO_IMGUI_ROW(IsItemActivated, ImGui::IsItemActivated)
RAVLO_IMGUI_ROW(IsItemDeactivated, ImGui::IsItemDeactivated)
RAVLO_IMGUI_ROW(IsItemDeactivatedAfterEdit, ImGui::IsItemDeactivatedAfterEdit)
RAVLO_IMGUI_ROW(IsItemToggledOpen, ImGui::IsItemToggledOpen)
RAVLO_IMGUI_ROW(IsAnyItemHovered, ImGui::IsAnyItemHovered)
RAVLO_IMGUI_ROW(IsAnyItemActive, ImGui::IsAnyItemActive)
RAVLO_IMGUI_ROW(IsAnyItemFocused, ImGui::IsAnyItemFocused)
RAVLO_IMGUI_ROW(GetItemID, ImGui::GetItemID)
RAVLO_IMGUI_ROW(GetItemRectMin, ImGui::GetItemRectMin)
RAVLO_IMGUI_ROW(GetItemRectMax, ImGui::GetItemRectMax)
RAVLO_IMGUI_ROW(GetItemRectSize, ImGui::GetItemRectSize)

}  // namespace imgui_rows
