// Rows that test whether a rectangle is visible in the current window.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(IsRectVisible, ImGui::IsRectVisible, Length2)
RAVLO_IMGUI_ROW(IsRectVisible_2, ImGui::IsRectVisible, Length2, Length2)

}  // namespace imgui_rows
