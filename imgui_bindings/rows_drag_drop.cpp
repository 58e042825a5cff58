// Rows that begin and end drag-and-drop sources and targets; no payload is carried.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(BeginDragDropSource, ImGui::BeginDragDropSource, OptInt<0>)
RAVLO_IMGUI_ROW(EndDragDropSource, ImGui::EndDragDropSource)
RAVLO_IMGUI_ROW(BeginDragDropTarget, ImGui::BeginDragDropTarget)
RAVLO_IMGUI_ROW(EndDragDropTarget, ImGui::EndDragDropTarget)

}  // namespace imgui_rows
