// Errors that finalizers (__gc) raise. LuaJIT reports them through a VM event, by default on
// standard error, which a host's user never sees: a module's go to the host log under the
// module, one entry each, counted at their place as other errors are.
#pragma once

#include <lua.hpp>

// Before any script code runs on the state.
void install_finalizer_error_handler(lua_State* L);
