// Reading a global from outside any protected call. Scripts may guard their globals table
// (a strict mode whose __index raises on unknown names); such an error must not escape
// into the host, so a name the table lacks is looked up under protection.
#pragma once

#include <lua.hpp>

#include "core/state_slots.h"

// Pushes the global's value, or nil when looking it up raised an error.
void push_global(lua_State* L, state_slot name);
// The protected reader behind it: replaces the name on top with the global's value.
int read_global(lua_State* L);
