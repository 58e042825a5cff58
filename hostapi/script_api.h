// The globals through which scripts reach the host.
#pragma once

#include <lua.hpp>

void register_script_api(lua_State* L);
void set_reload_on_flight_change();
