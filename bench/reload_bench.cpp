// Reloading the scripts of 50 modules with the aircraft loaded, as the menu item and the
// reload command do, against the same Lua work on bare states: every iteration closes 50
// states and creates 50 that run init.lua and their module's chunk from the same files.
//
// The baseline makes every call into script code that the reload makes: "aircraft_unload"
// before the states close; luaL_newstate, luaL_openlibs, init.lua, and the module's chunk
// passed to run_module_in_namespace; then "aircraft_load" and "flight_start", each event
// being setup_callback_var twice and do_callout once. What the plug-in does for itself
// (its script API, error handler, JIT settings, log lines, listing the scripts folder) is
// what the ratio shows.
//
// A second baseline also loads the ImGui bindings into each bare state, after the standard
// libraries: the bindings are most of what a module's state holds beyond a bare one, and
// each new state has to make them in a heap of its own. Its ratio shows what the rest of
// the plug-in's set-up costs.
//
// Each also counts the page faults of an iteration: every new state takes fresh pages for
// its own heap, and closing it gives them back, so most of the time goes to the kernel.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "bench_aircraft.h"
#include "bench_ratio.h"
#include "imgui_bindings/imgui_bindings.h"

namespace {

constexpr int module_count = 50;

// Plain Lua, so both sides run the same chunk: some state, a table and a few functions.
constexpr const char* module_script = R"(
local settings = {flaps = {0, 10, 20, 30}, lights = {"nav", "beacon", "strobe", "landing"}}
local frames = 0
function count_frame() frames = frames + 1 return frames end
function flap_angle(step) return settings.flaps[step] or 0 end
function light_name(i) return settings.lights[i] end
)";

long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

void count_page_faults(benchmark::State& state, long at_start) {
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(page_faults() - at_start), benchmark::Counter::kAvgIterations);
}

bool module_ran(lua_State* L) {
    lua_getglobal(L, "flap_angle");
    const bool ran = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return ran;
}

void BM_Reload(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(module_count, module_script));
    if (!g_aircraft_loaded || g_modules.size() != module_count) return state.SkipWithError("the aircraft is not loaded");
    const long faults = page_faults();
    for (auto _ : state) reload_command_handler(g_reload_command, skvCommand_Begin, nullptr);
    count_page_faults(state, faults);
    if (!g_aircraft_loaded || g_modules.size() != module_count || !module_ran(bench_aircraft::first_state()))
        state.SkipWithError("the reload did not load the modules again");
}

void bare_var(lua_State* L, const char* name, double value) {
    lua_getglobal(L, "setup_callback_var");
    lua_pushstring(L, name);
    lua_pushnumber(L, value);
    lua_pcall(L, 2, 0, 0);
}

void bare_event(lua_State* L, const char* event) {
    bare_var(L, "SIM_PERIOD", 1.0 / 60.0);
    bare_var(L, "IN_REPLAY", 0);
    lua_getglobal(L, "do_callout");
    lua_pushstring(L, event);
    lua_pcall(L, 1, 0, 0);
}

// A failed step leaves its error value, and the stack is emptied at the end.
lua_State* bare_module_state(const std::string& init_path, const std::string& module_path, bool bindings) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (bindings) LoadImguiBindings(L);
    if (luaL_loadfile(L, init_path.c_str()) == 0) lua_pcall(L, 0, 0, 0);
    lua_getglobal(L, "run_module_in_namespace");
    if (luaL_loadfile(L, module_path.c_str()) == 0) lua_pcall(L, 1, 0, 0);
    lua_settop(L, 0);
    return L;
}

class bare_modules {
public:
    bare_modules(const std::string& plugin_folder, bool bindings)
        : init_path_(plugin_folder + "init.lua"), bindings_(bindings) {
        for (const auto& [name, source] : bench_modules(module_count))
            module_paths_.push_back(plugin_folder + "scripts/" + name + "/" + name + ".lua");
        load();
    }
    ~bare_modules() { close(); }
    bare_modules(const bare_modules&) = delete;
    bare_modules& operator=(const bare_modules&) = delete;

    void reload() {
        for (lua_State* L : states_) bare_event(L, "aircraft_unload");
        close();
        load();
        for (lua_State* L : states_) bare_event(L, "aircraft_load");
        for (lua_State* L : states_) bare_event(L, "flight_start");
    }

    bool all_ran() const {
        for (lua_State* L : states_)
            if (!module_ran(L)) return false;
        return states_.size() == module_count;
    }

private:
    std::string init_path_;
    std::vector<std::string> module_paths_;
    bool bindings_;
    std::vector<lua_State*> states_;

    void load() {
        for (const std::string& path : module_paths_) states_.push_back(bare_module_state(init_path_, path, bindings_));
    }
    void close() {
        for (lua_State* L : states_) lua_close(L);
        states_.clear();
    }
};

void reload_bare(benchmark::State& state, bool bindings) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(module_count, module_script));
    bare_modules modules(aircraft.plugin_folder(), bindings);
    if (!modules.all_ran()) return state.SkipWithError("the bare states did not run the module");
    const long faults = page_faults();
    for (auto _ : state) modules.reload();
    count_page_faults(state, faults);
    if (!modules.all_ran()) state.SkipWithError("the bare states did not run the module again");
}

void BM_ReloadBaseline(benchmark::State& state) { reload_bare(state, false); }
void BM_ReloadBaselineBindings(benchmark::State& state) { reload_bare(state, true); }

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("reload, 50 modules", "BM_Reload", "BM_ReloadBaseline", 1.15) &&
    add_bench_ratio("  against bare states with the bindings", "BM_Reload", "BM_ReloadBaselineBindings", 0);

}  // namespace

BENCHMARK(BM_ReloadBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReloadBaselineBindings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reload)->Unit(benchmark::kMicrosecond);
