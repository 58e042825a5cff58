// The text of an error value, read without converting it in place: a conversion allocates,
// and outside a protected call an allocation may run a finalizer that raises.
#pragma once

#include <string>

#include <lua.hpp>

// A string as it is, a number as Lua would print it, anything else "(null)".
std::string error_text(lua_State* L, int idx);
