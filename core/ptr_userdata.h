// Addresses handed to Lua as 8-byte full userdata, marked by kind with a private metatable
// so a handle of one kind is never taken for another.
#pragma once

#include <lua.hpp>

struct dataref_entry;
struct command_entry;
struct timer_entry;

template <class T>
struct handle_kind;

// The address of each tag is the registry key of the kind's metatable.
template <> struct handle_kind<dataref_entry> { static inline const char tag = 0; };
template <> struct handle_kind<command_entry> { static inline const char tag = 0; };
template <> struct handle_kind<timer_entry> { static inline const char tag = 0; };

// Pushes the metatable of a kind, making it on first use.
void push_kind_metatable(lua_State* L, const void* tag);
// True when the value at idx is a full userdata carrying the kind's metatable.
bool has_kind(lua_State* L, int idx, const void* tag);

template <class T>
void push_ptr_userdata(lua_State* L, T* ptr) {
    *static_cast<T**>(lua_newuserdata(L, sizeof(T*))) = ptr;
    push_kind_metatable(L, &handle_kind<T>::tag);
    lua_setmetatable(L, -2);
}

template <class T>
T* get_ptr_userdata(lua_State* L, int idx, const char* message) {
    if (!has_kind(L, idx, &handle_kind<T>::tag)) luaL_argerror(L, idx, message);
    return *static_cast<T**>(lua_touserdata(L, idx));
}
