/*
 * Clamps the legacy column edges a script sets: an edge stays at least the style's column spacing
 * right of the edge before it, and a width below zero becomes zero.
 */
#include "imgui_bindings/column_edges.h"

#include <algorithm>

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

float NarrowColumnOffset(int column, float offset) {
    const ImGuiOldColumns* columns = ImGui::GetCurrentWindowRead()->DC.CurrentColumns;
    const int edge = column == -1 && columns != nullptr ? columns->Current : column;
    if (edge <= 0) return offset;
    return std::max(offset, ImGui::GetColumnOffset(edge - 1) + ImGui::GetStyle().ColumnsMinSpacing);
}

float NarrowColumnWidth(float width) { return std::max(width, 0.0f); }

}  // namespace imgui_bind
