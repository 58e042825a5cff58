/*
 * Makes the host's script functions globals of a Lua state, swaps in a print of the host's own,
 * and looks up the network time dataref. Two functions live here: one compiles a file beside the
 * calling module and hands back the chunk unrun, the other prints a notice and sets the
 * reload-on-flight-change flag. The rest are declared by the included hostapi headers.
 */
#include "hostapi/script_api.h"

#include "core/log.h"
#include "core/module.h"
#include "core/plugin.h"
#include "hostapi/commands.h"
#include "hostapi/datarefs.h"
#include "hostapi/namespace_read.h"
#include "hostapi/script_args.h"
#include "hostapi/timers.h"

// Set by each register_script_api call; null until the first one.
SKVDataRef g_network_time_ref = nullptr;

namespace {

// Compiles a file of the calling module's folder and hands back the chunk, not run.
int RavloGetCode(lua_State* L) {
    module* owner = module_for_state(L);
    const char* file = arg_text(L, 1);
    // A nonzero result is a compile failure; returning no values gives the script nil.
    if (owner->load_relative_script(L, file) != 0) {
        // The compile error is on top; extra arguments may sit between it and the name.
        const char* error = lua_tostring(L, -1);
        log_message(L, "%s: %s\n", file, error != nullptr ? error : "(null)");
        return 0;
    }
    // The compiled chunk is on top and is the one result.
    return 1;
}

int RavloReloadOnFlightChange(lua_State* L) {
    lua_pushstring(L, "Aircraft scripts will be fully reloaded when flight details change.");
    print(L);  // prints any arguments first, then the notice
    // Drops the notice again, so the function returns nothing.
    lua_pop(L, 1);
    set_reload_on_flight_change();
    return 0;
}

// In the order scripts have always seen them registered.
const luaL_Reg script_api_functions[] = {
    {"RavloGetCode", RavloGetCode},
    {"RavloFindDataRef", RavloFindDataRef},
    {"RavloCreateDataRef", RavloCreateDataRef},
    {"RavloGetDataRefType", RavloGetDataRefType},
    {"RavloGetNumber", RavloGetNumber},
    {"RavloSetNumber", RavloSetNumber},
    {"RavloGetArray", RavloGetArray},
    {"RavloSetArray", RavloSetArray},
    {"RavloSetArrayFromArray", RavloSetArrayFromArray},
    {"RavloGetString", RavloGetString},
    {"RavloSetString", RavloSetString},
    {"RavloFindCommand", RavloFindCommand},
    {"RavloCreateCommand", RavloCreateCommand},
    {"RavloReplaceCommand", RavloReplaceCommand},
    {"RavloWrapCommand", RavloWrapCommand},
    {"RavloFilterCommand", RavloFilterCommand},
    {"RavloCommandStart", RavloCommandStart},
    {"RavloCommandStop", RavloCommandStop},
    {"RavloCommandOnce", RavloCommandOnce},
    {"RavloCreateTimer", RavloCreateTimer},
    {"RavloRunTimer", RavloRunTimer},
    {"RavloIsTimerScheduled", RavloIsTimerScheduled},
    {"RavloGetTimerRemaining", RavloGetTimerRemaining},
    {"RavloReloadOnFlightChange", RavloReloadOnFlightChange},
    {"namespace_read_native", namespace_read_native},
};

// Ends with a null pair for luaL_register, unlike the table above, which a range-for walks.
const luaL_Reg print_override_reg[] = {
    {"print", print},
    {nullptr, nullptr},
};

}  // namespace

void register_script_api(lua_State* L) {
    for (const luaL_Reg& fn : script_api_functions) {
        lua_pushcclosure(L, fn.func, 0);
        lua_setglobal(L, fn.name);
    }
    g_network_time_ref = SKVFindDataRef("sim/network/misc/network_time_sec");
    lua_getglobal(L, "_G");
    // A null library name stores print into the table on top, here _G, replacing the global print.
    luaL_register(L, nullptr, print_override_reg);
    lua_pop(L, 1);
}

void set_reload_on_flight_change() { g_reload_on_flight_change = true; }
