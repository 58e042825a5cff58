// The native lookup of a name in a script namespace, with its dataref read cache.
#pragma once

#include <lua.hpp>

int namespace_read_native(lua_State* L);
// Emptied with the dataref registry.
void namespace_cache_clear();
