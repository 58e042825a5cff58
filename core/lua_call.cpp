#include "core/lua_call.h"

#include "core/error_text.h"
#include "core/global_lookup.h"
#include "core/held_traceback.h"
#include "core/log.h"
#include "core/plugin.h"
#include "core/script_guard.h"
#include "core/state_slots.h"

namespace {
int push_arguments(lua_State* L, const char* format, va_list args) {
    int count = 0;
    for (const char* letter = format; *letter; ++letter) {
        switch (*letter) {
            case 'd':
            case 'f': lua_pushnumber(L, va_arg(args, double)); break;
            case 'i': lua_pushinteger(L, va_arg(args, int)); break;
            case 's': lua_pushstring(L, va_arg(args, const char*)); break;
            case 'S': push_slot(L, static_cast<state_slot>(va_arg(args, int))); break;
            case 'p': {
                const void* pointer = va_arg(args, const void*);
                if (pointer != nullptr) {
                    lua_pushlightuserdata(L, const_cast<void*>(pointer));
                } else {
                    lua_pushnil(L);
                }
                break;
            }
            default: continue;  // not a letter of the format: nothing was passed for it
        }
        ++count;
    }
    return count;
}
}  // namespace

placed_handler place_error_handler(lua_State* L, int handler) {
    if (handler == 0 || lua_tocfunction(L, handler) == traceback_handler) return {handler, false};
    push_slot(L, slot_traceback_handler);
    lua_insert(L, -2);
    return {lua_gettop(L) - 1, true};
}

// A handler reports the errors that reach it (status 2). Out of memory, an error inside the
// handler, or a call without one would otherwise leave no trace at all.
void report_call_failure(lua_State* L, int handler, int status) {
    if (status == call_refused || (handler != 0 && status == LUA_ERRRUN)) return;
    log_message(L, "lua call failed code: %d, msg: %s\n", status, error_text(L, -1).c_str());
}

void remove_error_handler(lua_State* L, placed_handler placed) {
    if (placed.pushed) lua_remove(L, placed.index);
}

int run_protected_call(lua_State* L, int arguments, int results, int handler) {
    int status;
    {
        script_call_scope running;
        status = lua_pcall(L, arguments, results, handler);
    }
    write_held_traceback();
    return status;
}

int protected_script_call(lua_State* L, int arguments, int results, int handler) {
    if (script_call_refused()) {
        lua_pop(L, arguments + 1);
        lua_pushnil(L);  // in place of the error value
        return call_refused;
    }
    return run_protected_call(L, arguments, results, handler);
}

namespace {
// The protected call itself, with a handler index that place_error_handler has vouched for
// (or 0 for none).
int pcall_placed(lua_State* L, int handler, const char* format, va_list args) {
    if (script_call_refused()) {
        lua_pop(L, 1);  // the function; no argument was pushed yet
        return call_refused;
    }
    const int count = push_arguments(L, format, args);
    const int status = run_protected_call(L, count, 0, handler);
    if (status != 0) {
        report_call_failure(L, handler, status);
        lua_pop(L, 1);
    }
    return status;
}

int pcall_placed_fmt(lua_State* L, int handler, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int status = pcall_placed(L, handler, format, args);
    va_end(args);
    return status;
}

using fmt_call = int (*)(lua_State* L, int handler, const char* format, ...);

struct frame_values {
    bool taken = false;
    float period = 0;
    bool replay = false;
};
frame_values g_frame_values;

float frame_period_now() { return g_frame_values.taken ? g_frame_values.period : SKVGetDataf(g_frame_period_ref); }
bool in_replay_now() { return g_frame_values.taken ? g_frame_values.replay : SKVGetDatai(g_is_in_replay_ref) != 0; }

void refresh_callback_vars(lua_State* L, int handler, fmt_call call) {
    push_global(L, slot_name_setup_callback_var);
    call(L, handler, "Sf", slot_name_sim_period, static_cast<double>(frame_period_now()));
    push_global(L, slot_name_setup_callback_var);
    call(L, handler, "Si", slot_name_in_replay, in_replay_now() ? 1 : 0);
}
}  // namespace

int call_lua_vfmt(lua_State* L, int handler, const char* format, va_list args) {
    const placed_handler placed = place_error_handler(L, handler);
    int status = pcall_placed(L, placed.index, format, args);
    remove_error_handler(L, placed);
    return status;
}

int call_lua_fmt(lua_State* L, int handler, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int status = call_lua_vfmt(L, handler, format, args);
    va_end(args);
    return status;
}

// One handler, placed under the function, serves the two variable calls and the call itself:
// the stack below the function stays as it is between them. Each event comes through here.
int call_lua_fmt_with_vars(lua_State* L, int handler, const char* format, ...) {
    const placed_handler placed = place_error_handler(L, handler);
    refresh_callback_vars(L, placed.index, pcall_placed_fmt);
    va_list args;
    va_start(args, format);
    int status = pcall_placed(L, placed.index, format, args);
    va_end(args);
    remove_error_handler(L, placed);
    return status;
}

void set_callback_vars(lua_State* L, int handler) { refresh_callback_vars(L, handler, call_lua_fmt); }

frame_values_scope::frame_values_scope() {
    g_frame_values = {true, SKVGetDataf(g_frame_period_ref), SKVGetDatai(g_is_in_replay_ref) != 0};
}
frame_values_scope::~frame_values_scope() { g_frame_values.taken = false; }
bool frame_values_scope::in_replay() const { return g_frame_values.replay; }
float frame_values_scope::frame_period() const { return g_frame_values.period; }
