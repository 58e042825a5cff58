// The plug-in folder and the menu named after the aircraft that holds it.
#pragma once

#include <string>

// The file path less its file name and the folder holding it, with a trailing separator.
std::string plugin_dir_from_file(const std::string& file_path, const std::string& separator);
// Adds the menu when g_plugin_dir lies inside the user aircraft's folder.
void add_aircraft_menu();
void remove_aircraft_menu();
