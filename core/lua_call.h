// Protected calls into script code.
#pragma once

#include <cstdarg>

#include <lua.hpp>

// The caller pushes the function; the call consumes it, its arguments and any error value.
// Letters: 'd' and 'f' a double, 'i' an int, 's' a text, 'S' a text interned in a state
// slot (a state_slot passed as an int), which pushes without allocating, 'p' a light
// userdata (a const void*; nil for a null pointer).
int call_lua_fmt(lua_State* L, int handler, const char* format, ...);
int call_lua_fmt_with_vars(lua_State* L, int handler, const char* format, ...);
int call_lua_vfmt(lua_State* L, int handler, const char* format, va_list args);

// The module's handler index counts from the base of the running frame. When a script's own
// call (a command it runs, a dataref it writes) leads back into its state, that index names
// something else; a fresh handler then goes in under the function on top of the stack.
struct placed_handler {
    int index;
    bool pushed;
};
placed_handler place_error_handler(lua_State* L, int handler);
// Logs a failed call whose error value is on top, unless the handler has reported it.
void report_call_failure(lua_State* L, int handler, int status);
// The status of a call skipped by the nesting bound (see script_guard.h); already logged.
inline constexpr int call_refused = -1;
// lua_pcall within a script_call_scope, writing the handler's entry once the call has returned
// (see held_traceback.h): every protected call with the traceback handler goes through here.
int run_protected_call(lua_State* L, int arguments, int results, int handler);
// lua_pcall for callers that need results, within the nesting bound. A refused call leaves
// nil where the error value would be and gives call_refused.
int protected_script_call(lua_State* L, int arguments, int results, int handler);
void remove_error_handler(lua_State* L, placed_handler placed);
void set_callback_vars(lua_State* L, int handler);

// The host's frame period and replay state do not change within one flight-loop call: the
// loop reads them once, and every event it sends gives the scripts those values instead of
// reading them twice per module. Outside such a scope each call reads the host.
class frame_values_scope {
public:
    frame_values_scope();
    ~frame_values_scope();
    frame_values_scope(const frame_values_scope&) = delete;
    frame_values_scope& operator=(const frame_values_scope&) = delete;

    bool in_replay() const;
    float frame_period() const;
};
int push_error_handler(lua_State* L);

// Every module pushes its traceback handler first, so it sits at the bottom of the module's
// stack for the module's life. Callbacks fired by the host use this index directly; when they
// run inside a script's own call, place_error_handler sees that it names something else.
inline constexpr int module_handler_index = 1;
int traceback_handler(lua_State* L);
