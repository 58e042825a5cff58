// The Dear ImGui bindings that scripts reach through the global table `imgui`.
#pragma once

#include <lua.hpp>

// Every binding: Lua name and wrapper, in the order Dear ImGui declares the functions,
// closed by a row whose two fields are null.
extern const luaL_Reg ImguiFunctionTable[];

// Publishes the bindings and the constant families as the global `imgui` of the state.
// Called once per module state, before any of the module's scripts runs; a second call
// replaces the table. The stack ends as it began.
void LoadImguiBindings(lua_State* L);

// Runs a chunk of Lua source in the state. Null when it compiled and ran; otherwise the
// error message, which stays on top of the stack (and valid) until the caller pops it.
const char* RunString(lua_State* L, const char* chunk);

// Stores the constant families into the table on top of the stack under `key`.
void PushImguiConstants(lua_State* L, const char* key);
