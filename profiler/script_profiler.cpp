// A script's own use of the engine's profiler (require("jit.profile")). The engine runs the
// script's callback in a protected call of its own and ends the process when it fails; the
// callback is therefore called through the plug-in's handler, which logs and counts its
// errors as any callback's. Its starts and stops also tell the signal guard who profiles.
#include <lua.hpp>

#include "core/lua_call.h"
#include "core/state_slots.h"
#include "core/window_hooks.h"
#include "profiler/profiling_signal.h"

namespace {

// Upvalue 1: the script's callback. Never raises into the engine.
int protected_profile_callback(lua_State* L) {
    const int arguments = lua_gettop(L);
    if (!lua_checkstack(L, arguments + 2)) return 0;
    const int handler = push_error_handler(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    for (int i = 1; i <= arguments; ++i) lua_pushvalue(L, i);
    const int status = protected_script_call(L, arguments, 0, handler);
    if (status != 0) report_call_failure(L, handler, status);
    return 0;
}

// Upvalue 1: the engine's start. Arguments it would refuse reach it as they are.
int guarded_profile_start(lua_State* L) {
    const module* owner = module_of_state(L);
    lua_settop(L, 2);
    if (lua_isfunction(L, 2)) {
        lua_pushcclosure(L, protected_profile_callback, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    ignore_late_profiling_signals();
    lua_call(L, 2, 0);
    profiling_started(owner);
    return 0;
}

// Upvalue 1: the engine's stop.
int guarded_profile_stop(lua_State* L) {
    profiling_stopping(module_of_state(L));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

void wrap_field(lua_State* L, int table, const char* name, lua_CFunction wrapper) {
    lua_getfield(L, table, name);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcclosure(L, wrapper, 1);
    lua_setfield(L, table, name);
}

// Upvalue 1: the engine's loader of jit.profile. The module table it gives gets the guarded
// start and stop.
int load_guarded_profile(lua_State* L) {
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, 1);
    if (lua_istable(L, -1)) {
        const int table = lua_gettop(L);
        wrap_field(L, table, "start", guarded_profile_start);
        wrap_field(L, table, "stop", guarded_profile_stop);
    }
    return 1;
}

}  // namespace

void guard_script_profiler(lua_State* L) {
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) return lua_pop(L, 1);
    lua_getfield(L, -1, "preload");
    if (!lua_istable(L, -1)) return lua_pop(L, 2);
    lua_getfield(L, -1, "jit.profile");
    if (!lua_isfunction(L, -1)) return lua_pop(L, 3);
    lua_pushcclosure(L, load_guarded_profile, 1);
    lua_setfield(L, -2, "jit.profile");
    lua_pop(L, 2);
}

void profiled_state_closing(const module* closing) { profiling_stopping(closing); }
