// A throw-away aircraft for benchmarks: a plug-in folder with a given init script and
// modules, flown by the in-process plug-in in the stand-in host.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "core/module.h"
#include "core/plugin.h"
#include "skv/host.h"

class bench_aircraft {
public:
    // With a screen, windows draw and textures upload as in the host.
    bench_aircraft(const std::string& init_lua, const std::vector<std::pair<std::string, std::string>>& modules,
                   bool with_screen = false) {
        char pattern[] = "/tmp/ravlo-bench-XXXXXX";
        root_ = mkdtemp(pattern);
        const std::filesystem::path plane = root_ / "Plane";
        const std::filesystem::path plugin = plane / "plugins" / "ravlo";
        std::filesystem::create_directories(plugin / "64");
        write(plane / "Plane.model", "model\n");
        write(plugin / "init.lua", init_lua);
        for (const auto& [name, source] : modules) {
            std::filesystem::create_directories(plugin / "scripts" / name);
            write(plugin / "scripts" / name / (name + ".lua"), source);
        }
        skv_host::reset();
        if (with_screen) skv_host::open_screen();
        skv_host::set_log_file((root_ / "Log.txt").string());
        skv_host::set_aircraft((plane / "Plane.model").string());
        skv_host::entry_points entry{SKVPluginStart, SKVPluginEnable, SKVPluginDisable,
                                     SKVPluginStop, SKVPluginReceiveMessage};
        skv_host::add_plugin(entry, (plugin / "64" / "ravlo.svp").string());
        skv_host::start_plugins();
        skv_host::send_message(SKV_MSG_PLANE_LOADED, nullptr);
        skv_host::send_message(SKV_MSG_AIRPORT_LOADED, nullptr);
    }

    ~bench_aircraft() {
        skv_host::stop_plugins();
        skv_host::reset();
        std::filesystem::remove_all(root_);
    }

    bench_aircraft(const bench_aircraft&) = delete;
    bench_aircraft& operator=(const bench_aircraft&) = delete;

    // The folder that holds init.lua and scripts/, with a separator at the end.
    std::string plugin_folder() const { return (root_ / "Plane" / "plugins" / "ravlo").string() + "/"; }

    // The folder of the module of that name, with a separator at the end.
    std::string module_folder(const std::string& name) const { return plugin_folder() + "scripts/" + name + "/"; }

    // The Lua state of the first module.
    static lua_State* first_state() { return g_modules.empty() ? nullptr : g_modules.front()->state(); }

private:
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path root_;
};

// The runtime script that the benchmarks share: modules run in plain globals.
inline const char* bench_init_lua = R"(
function run_module_in_namespace(chunk) chunk() end
function setup_callback_var(name, value) _G[name] = value end
function do_callout(event) end
)";

// count modules m0, m1, ... with the same script.
inline std::vector<std::pair<std::string, std::string>> bench_modules(int count, const std::string& source = "") {
    std::vector<std::pair<std::string, std::string>> modules;
    for (int i = 0; i < count; ++i) {
        std::string name = "m";
        name += std::to_string(i);
        modules.emplace_back(std::move(name), source);
    }
    return modules;
}

// Runs a chunk in the state; gives the error text, or the empty text on success.
inline std::string bench_run_lua(lua_State* L, const char* code) {
    std::string error;
    if (luaL_loadstring(L, code) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        const char* text = lua_tostring(L, -1);
        error = text ? text : "(error)";
        lua_pop(L, 1);
    }
    return error;
}

// Calls the global Lua function name(n) for one result, as a number.
inline double bench_call_loop(lua_State* L, const char* name, int n) {
    lua_getglobal(L, name);
    lua_pushinteger(L, n);
    double result = lua_pcall(L, 1, 1, 0) == 0 ? lua_tonumber(L, -1) : -1.0;
    lua_pop(L, 1);
    return result;
}
