// Rows that load and save Dear ImGui's settings (window positions, sizes, table columns) as
// ini text. The file is the one the script names, read or written (replaced) as Dear ImGui
// does; a file that cannot be opened is left alone, and only a regular file of a bounded size
// is read (ini_files.h).
#include "imgui.h"
#include "imgui_bindings/ini_files.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW_AS(LoadIniSettingsFromDisk, ImGui::LoadIniSettingsFromDisk, ([](const char* ini_filename) {
                       if (imgui_bind::IsLoadableIniFile(ini_filename)) ImGui::LoadIniSettingsFromDisk(ini_filename);
                   }),
                   String)
RAVLO_IMGUI_ROW(SaveIniSettingsToDisk, ImGui::SaveIniSettingsToDisk, String)

}  // namespace imgui_rows
