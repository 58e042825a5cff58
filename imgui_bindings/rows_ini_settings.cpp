// Rows that load and save Dear ImGui's settings (window positions, sizes, table columns) as
// ini text. The file is the one the script names, read or written (replaced) as Dear ImGui
// does; a file that cannot be opened is left alone, and only a regular file of a bounded size
// is read (ini_files.h). Dear ImGui is given only the sections and lines of it whose numbers it
// handles (ini_text.h).
#include <optional>
#include <string>

#include "imgui.h"
#include "imgui_bindings/ini_files.h"
#include "imgui_bindings/ini_text.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW_AS(LoadIniSettingsFromDisk, ImGui::LoadIniSettingsFromDisk, ([](const char* ini_filename) {
                       const std::optional<std::string> text = imgui_bind::ReadIniFile(ini_filename);
                       if (!text || text->empty()) return;  // as Dear ImGui does with an empty file
                       const std::string checked = imgui_bind::IniTextWithinBounds(*text);
                       ImGui::LoadIniSettingsFromMemory(checked.c_str(), checked.size());
                   }),
                   String)
RAVLO_IMGUI_ROW(SaveIniSettingsToDisk, ImGui::SaveIniSettingsToDisk, String)

}  // namespace imgui_rows
