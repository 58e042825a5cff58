// Rows for focus, the navigation cursor and item overlap.
#include "imgui.h"
#include "imgui_bindings/integer_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(SetItemDefaultFocus, ImGui::SetItemDefaultFocus)
RAVLO_IMGUI_ROW(SetKeyboardFocusHere, ImGui::SetKeyboardFocusHere, FocusOffset)
RAVLO_IMGUI_ROW(SetNavCursorVisible, ImGui::SetNavCursorVisible, Bool)
RAVLO_IMGUI_ROW(SetNextItemAllowOverlap, ImGui::SetNextItemAllowOverlap)

}  // namespace imgui_rows
