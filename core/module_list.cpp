#include "core/module_list.h"

#include <cstring>

#include "core/module.h"
#include "core/plugin.h"
#include "core/repeated_errors.h"
#include "core/window_hooks.h"
#include "hostapi/commands.h"
#include "hostapi/datarefs.h"
#include "hostapi/timers.h"

namespace {
// Written between the parts of module folders and script paths; shows in display names.
constexpr const char* module_separator = "/";

void add_module(const std::string& scripts_folder, const std::string& init_script, const char* entry) {
    std::string folder = scripts_folder + module_separator + entry + module_separator;
    std::string script = folder + entry + ".lua";
    g_modules.push_back(std::make_unique<module>(folder, init_script, script, host_lua_alloc, nullptr));
}
}  // namespace

void send_to_all_modules(void (module::*event)()) {
    for (const auto& each : g_modules) (each.get()->*event)();
}

void load_all_modules() {
    const std::string init_script = g_plugin_dir + "init.lua";
    const std::string scripts_folder = g_plugin_dir + "scripts";
    for (int index = 0;; ++index) {
        char names[2048] = {};
        char* starts[1] = {names};
        int total = 0, returned = 0;
        SKVGetDirectoryContents(scripts_folder.c_str(), index, names, sizeof names, starts, 1, &total, &returned);
        if (returned == 0) break;
        // Nothing checks that the entry is a folder: a plain file gives a module whose script
        // cannot be read.
        if (std::strcmp(starts[0], ".DS_Store") != 0) add_module(scripts_folder, init_script, starts[0]);
        if (index + 1 == total) break;
    }
    profiler_modules_loaded();
}

void unload_all_modules() {
    if (g_aircraft_loaded) {
        send_to_all_modules(&module::on_aircraft_unload);
        g_aircraft_loaded = false;
    }
    // Closing a state runs script code (finalizers, close callbacks), which may reach the host
    // and through it any module. From here no host call reaches a script of any module, and
    // each module drops what its scripts registered as its state closes.
    std::vector<std::unique_ptr<module>> going = std::move(g_modules);
    g_modules.clear();
    for (auto& each : going) each->stop_calls();
    for (auto& each : going) each.reset();  // in list order
    cmd_cleanup_all();
    dref_cleanup_all();
    timer_cleanup_all();
    flush_all_repeated_errors();
}
