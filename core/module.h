// One script module: a folder of "scripts" run in a Lua state of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <lua.hpp>

#include "core/arena.h"
#include "core/state_slots.h"

struct sample_counts {
    int64_t inclusive = 0;
    int64_t self = 0;
};

class module {
public:
    module(const std::string& folder, const std::string& init_script_path,
           const std::string& script_path, lua_Alloc alloc, void* alloc_ud);
    ~module();
    module(const module&) = delete;
    module& operator=(const module&) = delete;

    void on_aircraft_load();
    void on_aircraft_unload();
    void on_flight_start();
    void on_flight_crash();
    void on_before_physics();
    void on_after_physics();
    void on_after_replay();
    // Calls do_callout with the event's name, kept interned in the state.
    void dispatch_event(state_slot event);

    const std::string& name() const { return name_; }
    lua_State* state() const { return L; }
    int handler_index() const { return handler; }
    // False once the module is going away: from then on no host call reaches its scripts.
    bool accepts_calls() const { return accepts_calls_; }
    // Drops what the scripts registered (timers, command handlers, notifiers) and refuses
    // new callbacks: script code that runs while the state closes reaches no script.
    void stop_calls();

    // Compiles a file of the module's folder; raises "Unable to load script file: %s".
    int load_relative_script(const char* file_name);
    // The same on the calling state (which may be a coroutine of the module's state).
    int load_relative_script(lua_State* caller, const char* file_name);
    void* arena_alloc(size_t n);

    std::map<std::string, sample_counts> samples;
    bool line_mode = false;

private:
    void set_up(const std::string& init_script_path, const std::string& script_path);
    void fail_stage(const char* stage, int code, bool has_message);
    void close_state();

    lua_State* L = nullptr;
    bool accepts_calls_ = true;
    arena_block* arena = nullptr;
    std::string folder_;
    std::string name_;
    int handler = 0;
};

// The module of a state through its global __module_ptr, which must still be the module's own
// value; raises the argument error "module* is missing".
module* module_for_state(lua_State* L);
// The handler index of the state's module, 0 without one. Never raises: the host calls it
// outside any running Lua call.
int error_handler_index_for_state(lua_State* L);

struct host_alloc_request {
    void* ud;
    void* ptr;
    uint64_t osize;
    uint64_t nsize;
};
void* host_lua_alloc(void* ud, void* ptr, size_t osize, size_t nsize);
