/*
 * Finds the user aircraft's folder among the folders that enclose the plug-in folder. When it is
 * found, a submenu named after that folder is added under the plug-ins menu with two items, Reload
 * Scripts and Show Profiler. menu_handler gets back each item's menu_item value carried in its
 * void pointer and runs the reload command or shows the profiler. g_menu_id holds the submenu from
 * add_aircraft_menu until remove_aircraft_menu clears it, so a second removal does nothing.
 */
#include "core/aircraft_menu.h"

#include <cstdint>

#include "core/plugin.h"
#include "core/plugin_texts.h"
#include "core/window_hooks.h"

namespace {
enum menu_item : intptr_t { reload_scripts_item = 0, show_profiler_item = 1 };

// The user aircraft's folder, or false when its path has no separator.
bool user_aircraft_folder(char separator, std::string& folder) {
    char file_name[512] = {};
    char path[512] = {};
    SKVGetNthAircraftModel(0, file_name, path);
    folder = path;
    // Cutting at the last separator drops the file name: "a/b/model" gives "a/b".
    size_t pos = folder.rfind(separator);
    if (pos == std::string::npos) return false;
    folder.resize(pos);
    return true;
}

// Walks up from the plug-in folder; the exact (case-sensitive) match is the aircraft folder.
bool find_aircraft_folder(const std::string& aircraft, const std::string& separator, std::string& match) {
    std::string copy = g_plugin_dir;
    // Each pass cuts off one trailing component. Example: for "A/plane/plugins/p/" and aircraft
    // "A/plane", the passes give "A/plane/plugins/p", then "A/plane/plugins", then "A/plane",
    // which matches. The search stops when no separator is left or the copy has become shorter
    // than the aircraft path, since a copy only shrinks.
    for (;;) {
        size_t pos = copy.rfind(separator);
        if (pos != std::string::npos) copy.resize(pos);
        if (copy == aircraft) {
            match = copy;
            return true;
        }
        if (pos == std::string::npos || copy.size() < aircraft.size()) return false;
    }
}

std::string menu_name_for(const std::string& folder, const std::string& separator) {
    size_t pos = folder.rfind(separator);
    // With no separator the plug-in's own name is used.
    return pos == std::string::npos ? std::string(plugin_name) : folder.substr(pos + separator.size());
}
}  // namespace

std::string plugin_dir_from_file(const std::string& file_path, const std::string& separator) {
    std::string dir = file_path;
    // Two cuts remove the file name and the folder holding it: "a/b/c/file" gives "a/b/". With
    // fewer separators, only what is there is cut.
    for (int i = 0; i < 2; ++i) {
        size_t pos = dir.rfind(separator);
        if (pos != std::string::npos) dir.resize(pos);
    }
    return dir + separator;
}

void add_aircraft_menu() {
    std::string separator = SKVGetDirectorySeparator();
    std::string aircraft, match;
    if (separator.empty() || !user_aircraft_folder(separator[0], aircraft)) return;
    if (!find_aircraft_folder(aircraft, separator, match)) return;

    std::string name = menu_name_for(match, separator);
    SKVMenuID plugins_menu = SKVFindPluginsMenu();
    // The item appended to the plug-ins menu is the parent that the new submenu hangs from.
    int item = SKVAppendMenuItem(plugins_menu, name.c_str(), nullptr, 0);
    g_menu_id = SKVCreateMenu(name.c_str(), plugins_menu, item, menu_handler, nullptr);
    // The refs are menu_item values cast to pointers, which menu_handler casts back.
    SKVAppendMenuItem(g_menu_id, "Reload Scripts", reinterpret_cast<void*>(reload_scripts_item), 0);
    SKVAppendMenuItem(g_menu_id, "Show Profiler", reinterpret_cast<void*>(show_profiler_item), 1);
}

void remove_aircraft_menu() {
    if (!g_menu_id) return;
    SKVDestroyMenu(g_menu_id);
    g_menu_id = nullptr;
}

void menu_handler(void*, void* item_ref) {
    switch (reinterpret_cast<intptr_t>(item_ref)) {
        case reload_scripts_item: reload_command_handler(g_reload_command, skvCommand_Begin, nullptr); break;
        case show_profiler_item: ShowProfiler(); break;
        default: break;
    }
}
