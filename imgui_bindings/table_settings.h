// Which tables Dear ImGui keeps settings for. When it loads a table's settings it keeps one
// bit per column in a 64-bit mask, shifted by the column's display order and by the count of
// columns the settings hold, unchecked: a table of more columns would shift past the mask. Such
// a table is begun with NoSavedSettings, so its settings are neither saved nor loaded.
#pragma once

namespace imgui_bind {

// The most columns a table's saved settings may hold.
inline constexpr int kMaxSettingsColumns = 64;

// The table flags BeginTable is given for a table of that many columns.
int TableFlagsForColumns(int columns, int flags);

}  // namespace imgui_bind
