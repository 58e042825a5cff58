#include "core/ptr_userdata.h"

// One metatable per kind and state, kept in the registry under the kind's tag address.
// "__metatable" = false hides it from getmetatable and blocks setmetatable.
void push_kind_metatable(lua_State* L, const void* tag) {
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 1);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Sits on every handle read, so it only compares: no lookups by name, no allocation.
bool has_kind(lua_State* L, int idx, const void* tag) {
    if (lua_type(L, idx) != LUA_TUSERDATA) return false;  // light userdata are refused too
    if (!lua_getmetatable(L, idx)) return false;
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_rawget(L, LUA_REGISTRYINDEX);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}
