#include "core/ptr_userdata.h"

namespace {
// The metatable's own slot 1 holds the kind's tag, so a check reads an array slot of a small
// table instead of hashing a key in the registry.
constexpr int kind_mark_slot = 1;
}  // namespace

// One metatable per kind and state, kept in the registry under the kind's tag address.
// "__metatable" = false hides it from getmetatable and blocks setmetatable.
void push_kind_metatable(lua_State* L, const void* tag) {
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_createtable(L, 1, 1);
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_rawseti(L, -2, kind_mark_slot);
    lua_pushlightuserdata(L, const_cast<void*>(tag));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Sits on every handle read, so it only compares: no lookups by name, no allocation.
// Scripts cannot reach the hidden metatable, so no other value carries the mark.
bool has_kind(lua_State* L, int idx, const void* tag) {
    if (lua_type(L, idx) != LUA_TUSERDATA) return false;  // light userdata are refused too
    if (!lua_getmetatable(L, idx)) return false;
    lua_rawgeti(L, -1, kind_mark_slot);
    const bool same = lua_touserdata(L, -1) == tag;
    lua_pop(L, 2);
    return same;
}
