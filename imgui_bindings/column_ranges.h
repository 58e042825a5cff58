// Which column numbers the table and legacy-column functions can take right now. Dear ImGui
// reads or writes the entry of the column named, so a number is valid only against the
// columns of the table or column set being built; -1 stands for the current column.
#pragma once

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

// Dear ImGui's bound on a table's columns (exclusive); the legacy columns, which have none and
// allocate per column, share it.
inline constexpr int kMaxColumns = IMGUI_TABLE_MAX_COLUMNS;
// The bound that TableSetupScrollFreeze asserts on the rows a table freezes (exclusive).
inline constexpr int kMaxFrozenRows = 128;

// What a column number may name besides a column from 0 to the count - 1.
enum class ColumnsAlso {
    Nothing,
    Current,             // -1: the current column
    CurrentAndPastLast,  // -1, and the count itself: past the last column (the edge at its right)
};

// Against the table being built; false when there is none, and for -1 while the table has no
// current column.
bool TableColumnFits(int column, ColumnsAlso also);

// Against the legacy column set of the current window; with none, the window counts as one
// column, unless NeedsColumns, which requires a set.
bool LegacyColumnFits(int column, ColumnsAlso also, bool needs_columns);

}  // namespace imgui_bind
