#include "core/module.h"

#include "core/file_buffer.h"
#include "core/global_lookup.h"
#include "core/lua_call.h"
#include "core/script_guard.h"
#include "core/window_hooks.h"

module::~module() {
    close_state(L);
    close_state(detached_);
    arena_free_all(arena);
}

void module::close_state(lua_State*& state) {
    if (!state) return;
    // Close callbacks and finalizers are script code: a reload they ask for must wait.
    script_call_scope running;
    UpdateScriptWindows(state);  // closed windows get their close callbacks first
    ReleaseScriptTextures(state);
    lua_close(state);
    state = nullptr;
}

void module::on_aircraft_load() { dispatch_event("aircraft_load"); }
void module::on_aircraft_unload() { dispatch_event("aircraft_unload"); }
void module::on_flight_start() { dispatch_event("flight_start"); }
void module::on_flight_crash() { dispatch_event("flight_crash"); }
void module::on_before_physics() { dispatch_event("before_physics"); }
void module::on_after_replay() { dispatch_event("after_replay"); }

void module::on_after_physics() {
    dispatch_event("after_physics");
    if (!L) return;
    script_call_scope running;
    UpdateScriptWindows(L);
}

void module::dispatch_event(const char* event) {
    if (!L) return;
    push_global(L, "do_callout");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);  // no do_callout: events are skipped silently
        return;
    }
    // With the variables refreshed, so SIM_PERIOD and IN_REPLAY are current for every event.
    call_lua_fmt_with_vars(L, handler, "s", event);
}

int module::load_relative_script(const char* file_name) {
    return load_relative_script(open_state(), file_name);
}

int module::load_relative_script(lua_State* caller, const char* file_name) {
    int status = 0;
    bool opened;
    {
        file_buffer file(folder_ + file_name);
        opened = file.valid();
        if (opened) status = luaL_loadbuffer(caller, file.data(), static_cast<size_t>(file.size()), file_name);
    }
    if (!opened) return luaL_error(caller, "Unable to load script file: %s", file_name);
    return status;
}

void* module::arena_alloc(size_t n) { return ::arena_alloc(arena, n); }
