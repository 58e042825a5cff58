#include "core/lua_call.h"

#include "core/log.h"
#include "core/plugin.h"
#include "core/script_guard.h"
#include "core/text_or_null.h"

namespace {
int push_arguments(lua_State* L, const char* format, va_list args) {
    int count = 0;
    for (const char* letter = format; *letter; ++letter) {
        switch (*letter) {
            case 'd':
            case 'f': lua_pushnumber(L, va_arg(args, double)); break;
            case 'i': lua_pushinteger(L, va_arg(args, int)); break;
            case 's': lua_pushstring(L, va_arg(args, const char*)); break;
            default: continue;  // not a letter of the format: nothing was passed for it
        }
        ++count;
    }
    return count;
}
}  // namespace

placed_handler place_error_handler(lua_State* L, int handler) {
    if (handler == 0 || lua_tocfunction(L, handler) == traceback_handler) return {handler, false};
    push_error_handler(L);
    lua_insert(L, -2);
    return {lua_gettop(L) - 1, true};
}

void remove_error_handler(lua_State* L, placed_handler placed) {
    if (placed.pushed) lua_remove(L, placed.index);
}

int call_lua_vfmt(lua_State* L, int handler, const char* format, va_list args) {
    const placed_handler placed = place_error_handler(L, handler);
    int count = push_arguments(L, format, args);
    int status;
    {
        script_call_scope running;
        status = lua_pcall(L, count, 0, placed.index);
    }
    if (status != 0) {
        // With a handler, the handler has logged the failure already.
        if (placed.index == 0)
            log_message(L, "lua call failed code: %d, msg: %s\n", status, text_or_null(lua_tostring(L, -1)));
        lua_pop(L, 1);
    }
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

int call_lua_fmt_with_vars(lua_State* L, int handler, const char* format, ...) {
    set_callback_vars(L, handler);
    va_list args;
    va_start(args, format);
    int status = call_lua_vfmt(L, handler, format, args);
    va_end(args);
    return status;
}

void set_callback_vars(lua_State* L, int handler) {
    lua_getglobal(L, "setup_callback_var");
    call_lua_fmt(L, handler, "sf", "SIM_PERIOD", static_cast<double>(SKVGetDataf(g_frame_period_ref)));
    lua_getglobal(L, "setup_callback_var");
    call_lua_fmt(L, handler, "si", "IN_REPLAY", SKVGetDatai(g_is_in_replay_ref) != 0 ? 1 : 0);
}
