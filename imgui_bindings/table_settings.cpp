/*
 * Gives BeginTable its flags: up to 64 columns unchanged; wider, NoSavedSettings added and both
 * sort flags cleared.
 */
#include "imgui_bindings/table_settings.h"

#include "imgui.h"

namespace imgui_bind {

int TableFlagsForColumns(int columns, int flags) {
    if (columns <= kMaxSettingsColumns) return flags;
    return (flags | ImGuiTableFlags_NoSavedSettings) & ~(ImGuiTableFlags_Sortable | ImGuiTableFlags_SortMulti);
}

}  // namespace imgui_bind
