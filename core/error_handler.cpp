#include "core/log.h"
#include "core/lua_call.h"
#include "core/text_or_null.h"

int push_error_handler(lua_State* L) {
    lua_pushcfunction(L, traceback_handler);
    return lua_gettop(L);
}

// Runs with the error value as its one argument; the traceback it returns becomes the error
// value of the protected call.
int traceback_handler(lua_State* L) {
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 1);
    lua_call(L, 2, 1);
    log_message(nullptr, "traceback: %s\n", text_or_null(lua_tostring(L, -1)));
    return 1;
}
