// Protected calls into script code.
#pragma once

#include <cstdarg>

#include <lua.hpp>

// The caller pushes the function; the call consumes it, its arguments and any error value.
// Letters: 'd' and 'f' a double, 'i' an int, 's' a text.
int call_lua_fmt(lua_State* L, int handler, const char* format, ...);
int call_lua_fmt_with_vars(lua_State* L, int handler, const char* format, ...);
int call_lua_vfmt(lua_State* L, int handler, const char* format, va_list args);
void set_callback_vars(lua_State* L, int handler);
int push_error_handler(lua_State* L);
int traceback_handler(lua_State* L);
