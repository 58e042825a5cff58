// What Dear ImGui keeps for wide tables. Its saved settings and its sort bookkeeping hold one
// bit per column in a 64-bit mask, shifted by display orders, sort orders and column numbers
// unchecked: a table of more columns would shift past the mask. Such a table is begun with
// NoSavedSettings and without Sortable, so its settings are neither saved nor loaded and its
// columns are never sorted (no row gives a script the sort specifications anyway).
#pragma once

namespace imgui_bind {

// The most columns a table's saved settings and sorting may cover.
inline constexpr int kMaxSettingsColumns = 64;

// The table flags BeginTable is given for a table of that many columns.
int TableFlagsForColumns(int columns, int flags);

}  // namespace imgui_bind
