#include "core/error_places.h"
#include "core/error_text.h"
#include "core/log.h"
#include "core/lua_call.h"
#include "core/repeated_errors.h"
#include "core/state_slots.h"
#include "core/text_or_null.h"

int push_error_handler(lua_State* L) {
    push_slot(L, slot_traceback_handler);
    return lua_gettop(L);
}

namespace {
// The place is where the error was raised: the first level above the handler that runs Lua
// code. An error with no such level (a value that cannot be called) has its message instead.
void log_traceback(lua_State* L, const char* text) {
    std::string where = script_place(L, 1);
    if (where.empty()) where = message_place(text);
    if (first_time_at({module_of_state(L), "traceback " + where, "traceback: the error ", ""}, text))
        log_message(nullptr, "traceback: %s\n", text);
}
}  // namespace

// Runs with the error value as its one argument; the traceback it returns becomes the error
// value of the protected call. A value that is no text (a table, nil, false) is traced by its
// __tostring text or by its type, never as nothing.
int traceback_handler(lua_State* L) {
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    push_error_value_text(L, 1);
    lua_pushinteger(L, 1);
    lua_call(L, 2, 1);
    log_traceback(L, text_or_null(lua_tostring(L, -1)));
    return 1;
}
