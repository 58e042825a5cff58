// Rows for the item-flag, item-width and text-wrap stacks.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_windows.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// Each Push row needs a matching Pop row later in the same window. PushTextWrapPos defaults to 0
// through OptLength<0>, which Dear ImGui takes as wrapping at the right edge of the window. The
// widths and positions are read as Length.
RAVLO_IMGUI_ROW(PushItemFlag, ImGui::PushItemFlag, ItemFlagOption, Bool)
RAVLO_IMGUI_ROW(PopItemFlag, ImGui::PopItemFlag)
RAVLO_IMGUI_ROW(PushItemWidth, ImGui::PushItemWidth, Length)
RAVLO_IMGUI_ROW(PopItemWidth, ImGui::PopItemWidth)
RAVLO_IMGUI_ROW(SetNextItemWidth, ImGui::SetNextItemWidth, Length)
RAVLO_IMGUI_ROW(CalcItemWidth, ImGui::CalcItemWidth)
RAVLO_IMGUI_ROW(PushTextWrapPos, ImGui::PushTextWrapPos, OptLength<0>)
RAVLO_IMGUI_ROW(PopTextWrapPos, ImGui::PopTextWrapPos)

}  // namespace imgui_rows
