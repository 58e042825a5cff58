/*
 * Tests column numbers against the current table, or against the current window's legacy column
 * set, through one shared range check.
 */
#include "imgui_bindings/column_ranges.h"

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

namespace {

// Columns run from 0 to count - 1, edges from 0 to count; -1 is the current one.
bool Fits(int column, int count, int current, ColumnsAlso also) {
    if (column == -1) return also != ColumnsAlso::Nothing && current >= 0 && current < count;
    // Edges allow one more number: with 3 columns, 0 to 3 fit.
    const int end = also == ColumnsAlso::CurrentAndPastLast ? count + 1 : count;
    return column >= 0 && column < end;
}

}  // namespace

bool TableColumnFits(int column, ColumnsAlso also) {
    // Without a context there is no table to ask.
    const ImGuiTable* table = ImGui::GetCurrentContext() ? ImGui::GetCurrentTable() : nullptr;
    return table != nullptr && Fits(column, table->ColumnsCount, table->CurrentColumn, also);
}

bool LegacyColumnFits(int column, ColumnsAlso also, bool needs_columns) {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    const ImGuiWindow* window = context ? context->CurrentWindow : nullptr;
    if (window == nullptr) return false;
    const ImGuiOldColumns* columns = window->DC.CurrentColumns;
    // With no set, the window counts as one column whose current one is 0, so 0 fits, and -1 fits
    // when it is allowed.
    if (columns == nullptr) return !needs_columns && Fits(column, 1, 0, also);
    return Fits(column, columns->Count, columns->Current, also);
}

}  // namespace imgui_bind
