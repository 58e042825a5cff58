// Rows for the legacy columns. Column numbers are checked against the current window's
// column set (read_kinds_columns.h).
#include "imgui.h"
#include "imgui_bindings/column_edges.h"
#include "imgui_bindings/column_ranges.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_columns.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::ColumnsAlso;

namespace imgui_rows {

RAVLO_IMGUI_ROW(Columns, ImGui::Columns, OptColumnCount, OptString, OptBool<true>)
RAVLO_IMGUI_ROW(NextColumn, ImGui::NextColumn)
RAVLO_IMGUI_ROW(GetColumnIndex, ImGui::GetColumnIndex)
RAVLO_IMGUI_ROW(GetColumnWidth, ImGui::GetColumnWidth, OptLegacyColumn<ColumnsAlso::Current>)
// Edges keep their order (column_edges.h).
RAVLO_IMGUI_ROW_AS(SetColumnWidth, ImGui::SetColumnWidth, ([](int column, float width) {
                       ImGui::SetColumnWidth(column, imgui_bind::NarrowColumnWidth(width));
                   }),
                   LegacyColumn<ColumnsAlso::Current, true>, Length)
// Offsets are those of the column edges, from 0 to the count.
RAVLO_IMGUI_ROW(GetColumnOffset, ImGui::GetColumnOffset, OptLegacyColumn<ColumnsAlso::CurrentAndPastLast>)
RAVLO_IMGUI_ROW_AS(SetColumnOffset, ImGui::SetColumnOffset, ([](int column, float offset) {
                       ImGui::SetColumnOffset(column, imgui_bind::NarrowColumnOffset(column, offset));
                   }),
                   LegacyColumn<ColumnsAlso::CurrentAndPastLast, true>, Length)
RAVLO_IMGUI_ROW(GetColumnsCount, ImGui::GetColumnsCount)

}  // namespace imgui_rows
