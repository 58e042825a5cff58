// Dropping what a module's scripts registered when its state closes.
#pragma once

#include <lua.hpp>

// Removes every timer, command handler and dataref notifier whose Lua function lives in the
// state L. L is only compared, never read:
// it may be closed already. Must run before the callback records' memory is freed.
void drop_callbacks_of_state(lua_State* L);
