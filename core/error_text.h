// The text of an error value, read without converting it in place: a conversion allocates,
// and outside a protected call an allocation may run a finalizer that raises.
#pragma once

#include <string>

#include <lua.hpp>

// A string as it is, a number as Lua would print it, anything else "(null)".
std::string error_text(lua_State* L, int idx);

// A string or a number as error_text gives it; any other value a text that names its type.
// Runs no script code (no __tostring): also for code that runs inside a collection.
std::string error_text_or_type(lua_State* L, int idx);

// For a message handler, which runs inside the failed protected call: pushes the error value's
// text. A string or a number as it is; otherwise what its __tostring gives, when that returns a
// string without failing; otherwise a text that names the value's type.
void push_error_value_text(lua_State* L, int idx);
