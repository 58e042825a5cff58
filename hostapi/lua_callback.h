// A Lua function held by the system so the host can have it called later.
#pragma once

#include <lua.hpp>

struct dataref_entry;

struct lua_callback {
    lua_State* L;
    int ref;
};

lua_callback* callback_make(lua_State* L, int slot);
lua_callback* callback_make_optional(lua_State* L, int slot);
// Pushes the function and gives its state, or null with nothing pushed: for a null record,
// one that no longer holds a function, or one whose module is going away. With handler
// given, also the handler index of the module.
lua_State* callback_push(lua_callback* cb, int* handler = nullptr);
void callback_fire_timer(void* ref);
void callback_fire_notify(dataref_entry* entry, void* ref);
