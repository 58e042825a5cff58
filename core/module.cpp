#include "core/module.h"

#include "core/file_buffer.h"
#include "core/global_lookup.h"
#include "core/lua_call.h"
#include "core/repeated_errors.h"
#include "core/script_guard.h"
#include "core/window_hooks.h"
#include "hostapi/callback_purge.h"
#include "hostapi/commands.h"

module::~module() {
    release_profiled_module(this);  // sampling stops while the state is still open
    close_state();
    arena_free_all(arena);
}

void module::stop_calls() {
    if (!accepts_calls_) return;
    accepts_calls_ = false;
    if (L) drop_callbacks_of_state(L);
}

// Closing runs script code (close callbacks, finalizers), which may reach the host and through
// it any module. What this module's scripts registered is gone before that code runs, and no
// new callback can be made while it does.
void module::close_state() {
    if (!L) return;
    stop_calls();
    lua_State* closed = L;
    {
        script_call_scope running;  // a reload asked for from here must wait
        UpdateScriptWindows(L);     // closed windows get their close callbacks first
        ReleaseScriptTextures(L);
        profiled_state_closing(this);
        lua_close(L);
    }
    L = nullptr;
    flush_repeated_errors(this);  // with what the finalizers raised while the state closed
    // Once the state is closed: the ends run the commands' other handlers, and none of this
    // module's is left to run, nor can its closing code begin a command after this.
    cmd_end_held_by(closed);
}

void module::on_aircraft_load() { dispatch_event(slot_name_aircraft_load); }
void module::on_aircraft_unload() { dispatch_event(slot_name_aircraft_unload); }
void module::on_flight_start() { dispatch_event(slot_name_flight_start); }
void module::on_flight_crash() { dispatch_event(slot_name_flight_crash); }
void module::on_before_physics() { dispatch_event(slot_name_before_physics); }
void module::on_after_replay() { dispatch_event(slot_name_after_replay); }

void module::on_after_physics() {
    dispatch_event(slot_name_after_physics);
    if (!L) return;
    script_call_scope running;
    UpdateScriptWindows(L);
}

void module::dispatch_event(state_slot event) {
    if (!L || !accepts_calls_) return;
    push_global(L, slot_name_do_callout);
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);  // no do_callout: events are skipped silently
        return;
    }
    // With the variables refreshed, so SIM_PERIOD and IN_REPLAY are current for every event.
    call_lua_fmt_with_vars(L, handler, "S", event);
}

int module::load_relative_script(const char* file_name) { return load_relative_script(L, file_name); }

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
