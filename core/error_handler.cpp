#include "core/error_text.h"
#include "core/held_traceback.h"
#include "core/lua_call.h"
#include "core/state_slots.h"
#include "core/text_or_null.h"

int push_error_handler(lua_State* L) {
    push_slot(L, slot_traceback_handler);
    return lua_gettop(L);
}

// Runs with the error value as its one argument; the traceback it returns becomes the error
// value of the protected call. A value that is no text (a table, nil, false) is traced by its
// __tostring text or by its type, never as nothing. The entry is written when the call
// returns (see held_traceback.h).
int traceback_handler(lua_State* L) {
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    push_error_value_text(L, 1);
    lua_pushinteger(L, 1);
    lua_call(L, 2, 1);
    hold_traceback(L, text_or_null(lua_tostring(L, -1)));
    return 1;
}
