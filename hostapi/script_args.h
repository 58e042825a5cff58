// How the script functions read their arguments. Every function takes its arguments by
// slot: 1 is the first, a negative slot counts from the last (-1 is the last argument).
#pragma once

#include <cmath>
#include <cstdint>

#include <lua.hpp>

#include "core/ptr_userdata.h"

// The absolute stack slot of an argument. A negative slot that reaches before the first
// argument names the missing argument just past the last one, so errors read "got no value".
inline int arg_slot(lua_State* L, int slot) {
    if (slot > 0) return slot;
    const int top = lua_gettop(L);
    const int abs = top + slot + 1;
    return abs >= 1 ? abs : top + 1;
}

// A handle of one kind. Anything else (another kind, a light userdata, a plain userdata,
// a non-userdata) raises the argument error with the kind's message. The address may be null.
template <class T>
T* arg_handle(lua_State* L, int slot, const char* message) {
    return get_ptr_userdata<T>(L, arg_slot(L, slot), message);
}

// A text: a string, or a number turned into its text by the engine's rule. Anything else
// raises the engine's "string expected" argument error. The text ends at its first zero
// byte and lives as long as the argument stays on the stack.
inline const char* arg_text(lua_State* L, int slot) {
    return luaL_checkstring(L, arg_slot(L, slot));
}

// A number (a numeric string converts); anything else raises "number expected".
inline double arg_number(lua_State* L, int slot) {
    return luaL_checknumber(L, arg_slot(L, slot));
}

// A double truncated toward zero to 32 bits. A value that does not fit (NaN, infinities,
// beyond the range) gives INT32_MIN, as the x86-64 truncating conversion does, so it is
// out of range for every array.
inline int32_t index_from_number(double value) {
    if (!(value > -2147483649.0 && value < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline int32_t arg_index(lua_State* L, int slot) {
    return index_from_number(arg_number(L, slot));
}
