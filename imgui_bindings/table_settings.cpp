#include "imgui_bindings/table_settings.h"

#include "imgui.h"

namespace imgui_bind {

int TableFlagsForColumns(int columns, int flags) {
    return columns > kMaxSettingsColumns ? flags | ImGuiTableFlags_NoSavedSettings : flags;
}

}  // namespace imgui_bind
