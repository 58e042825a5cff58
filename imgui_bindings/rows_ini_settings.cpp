// Rows that load and save Dear ImGui's settings (window positions, sizes, table columns) as
// ini text. The file is the one the script names, read or written (replaced) as Dear ImGui
// does; a file that cannot be opened is left alone.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(LoadIniSettingsFromDisk, ImGui::LoadIniSettingsFromDisk, String)
RAVLO_IMGUI_ROW(SaveIniSettingsToDisk, ImGui::SaveIniSettingsToDisk, String)

}  // namespace imgui_rows
