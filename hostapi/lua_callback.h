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
// Pushes the function and gives its state, or null with nothing pushed.
lua_State* callback_push(lua_callback* cb);
void callback_fire_timer(void* ref);
void callback_fire_notify(dataref_entry* entry, void* ref);
