// Rows for tables: begin and end, rows and columns, the column set-up, headers and queries.
// Column numbers are checked against the table being built (read_kinds_columns.h); a table of
// more columns than saved settings hold keeps none (table_settings.h).
#include <climits>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/column_ranges.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_columns.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"
#include "imgui_bindings/table_settings.h"

using namespace imgui_bind::read;
using imgui_bind::ColumnsAlso;

namespace imgui_rows {

namespace {
bool InTable() { return ImGui::GetCurrentTable() != nullptr; }
}  // namespace

RAVLO_IMGUI_ROW_AS(BeginTable, ImGui::BeginTable,
                   ([](const char* str_id, int columns, int flags, ImVec2 outer_size, float inner_width) {
                       return ImGui::BeginTable(str_id, columns, imgui_bind::TableFlagsForColumns(columns, flags),
                                                outer_size, inner_width);
                   }),
                   String, ColumnCount, OptInt<0>, OptLength2<0, 0>, OptLength<0>)
RAVLO_IMGUI_ROW(EndTable, ImGui::EndTable)
// TableNextRow uses the current table before any check of its own: called outside one, it
// is not made.
RAVLO_IMGUI_ROW_AS(TableNextRow, ImGui::TableNextRow, ([](int row_flags, float min_row_height) {
                       if (InTable()) ImGui::TableNextRow(row_flags, min_row_height);
                   }),
                   OptInt<0>, OptLength<0>)
RAVLO_IMGUI_ROW(TableNextColumn, ImGui::TableNextColumn)
RAVLO_IMGUI_ROW(TableSetColumnIndex, ImGui::TableSetColumnIndex, TableColumn<ColumnsAlso::Nothing>)
// user_id is a 32-bit read: always read, from the slot after the last one consumed.
RAVLO_IMGUI_ROW(TableSetupColumn, ImGui::TableSetupColumn, String, OptInt<0>, OptLength<0>, U32)
RAVLO_IMGUI_ROW(TableSetupScrollFreeze, ImGui::TableSetupScrollFreeze, FrozenColumns, FrozenRows)
RAVLO_IMGUI_ROW(TableHeader, ImGui::TableHeader, String)
RAVLO_IMGUI_ROW(TableHeadersRow, ImGui::TableHeadersRow)
// Like TableNextRow, it uses the current table before checking for one.
RAVLO_IMGUI_ROW_AS(TableAngledHeadersRow, ImGui::TableAngledHeadersRow, ([] {
                       if (InTable()) ImGui::TableAngledHeadersRow();
                   }))
RAVLO_IMGUI_ROW(TableGetColumnCount, ImGui::TableGetColumnCount)
RAVLO_IMGUI_ROW(TableGetColumnIndex, ImGui::TableGetColumnIndex)
RAVLO_IMGUI_ROW(TableGetRowIndex, ImGui::TableGetRowIndex)
RAVLO_IMGUI_ROW(TableGetColumnName, ImGui::TableGetColumnName, OptTableColumn<ColumnsAlso::Current>)
RAVLO_IMGUI_ROW(TableGetColumnFlags, ImGui::TableGetColumnFlags, OptTableColumn<ColumnsAlso::CurrentAndPastLast>)
RAVLO_IMGUI_ROW(TableSetColumnEnabled, ImGui::TableSetColumnEnabled, TableColumn<ColumnsAlso::Current>, Bool)
RAVLO_IMGUI_ROW(TableGetHoveredColumn, ImGui::TableGetHoveredColumn)
// The column names a cell only for the cell target; the row targets take -1 and leave it.
RAVLO_IMGUI_ROW_AS(TableSetBgColor, ImGui::TableSetBgColor, ([](int target, ImU32 color, int column) {
                       if (target != ImGuiTableBgTarget_CellBg || TableColumnFits(column, ColumnsAlso::Current))
                           ImGui::TableSetBgColor(target, color, column);
                   }),
                   Int, U32, OptIndex<INT_MIN, INT_MAX, -1>)

}  // namespace imgui_rows
