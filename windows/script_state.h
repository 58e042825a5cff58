// Which Lua state a script's windows, textures and callbacks belong to.
#pragma once

#include <lua.hpp>

namespace flwnd {

// The module's main state for any of its states (a coroutine's windows are its module's),
// or the state itself when it belongs to no module.
lua_State* OwningState(lua_State* L);

// False once the state's module is going away: the host's events reach none of its scripts.
bool StateTakesCalls(lua_State* L);

}  // namespace flwnd
