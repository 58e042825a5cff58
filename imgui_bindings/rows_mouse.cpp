// Rows for the mouse: buttons, position, dragging, the cursor and its capture. Buttons and
// cursors are checked against Dear ImGui's ranges (read_kinds_input.h).
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_input.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// MouseButton is required and checked against Dear ImGui's button range, while OptMouseButton may
// be left out. IsMouseClicked's repeat flag defaults to false. The OptFloat<-1> drag thresholds
// are negative, so Dear ImGui uses io.MouseDragThreshold; for example, IsMouseDragging(0) counts a
// drag once the mouse has moved that far from where it was pressed. IsMouseHoveringRect reads two
// Length2 corners, min then max, and clips to the current window unless told otherwise.
RAVLO_IMGUI_ROW(IsMouseDown, ImGui::IsMouseDown, MouseButton)
RAVLO_IMGUI_ROW(IsMouseClicked, ImGui::IsMouseClicked, MouseButton, OptBool<false>)
RAVLO_IMGUI_ROW(IsMouseReleased, ImGui::IsMouseReleased, MouseButton)
RAVLO_IMGUI_ROW(IsMouseDoubleClicked, ImGui::IsMouseDoubleClicked, MouseButton)
RAVLO_IMGUI_ROW(IsMouseReleasedWithDelay, ImGui::IsMouseReleasedWithDelay, MouseButton, Float)
RAVLO_IMGUI_ROW(GetMouseClickedCount, ImGui::GetMouseClickedCount, MouseButton)
RAVLO_IMGUI_ROW(IsMouseHoveringRect, ImGui::IsMouseHoveringRect, Length2, Length2, OptBool<true>)
RAVLO_IMGUI_ROW(IsAnyMouseDown, ImGui::IsAnyMouseDown)
RAVLO_IMGUI_ROW(GetMousePos, ImGui::GetMousePos)
RAVLO_IMGUI_ROW(GetMousePosOnOpeningCurrentPopup, ImGui::GetMousePosOnOpeningCurrentPopup)
RAVLO_IMGUI_ROW(IsMouseDragging, ImGui::IsMouseDragging, MouseButton, OptFloat<-1>)
RAVLO_IMGUI_ROW(GetMouseDragDelta, ImGui::GetMouseDragDelta, OptMouseButton, OptFloat<-1>)
RAVLO_IMGUI_ROW(ResetMouseDragDelta, ImGui::ResetMouseDragDelta, OptMouseButton)
RAVLO_IMGUI_ROW(GetMouseCursor, ImGui::GetMouseCursor)
RAVLO_IMGUI_ROW(SetMouseCursor, ImGui::SetMouseCursor, MouseCursor)
RAVLO_IMGUI_ROW(SetNextFrameWantCaptureMouse, ImGui::SetNextFrameWantCaptureMouse, Bool)

}  // namespace imgui_rows
