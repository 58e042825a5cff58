// Where in a module's scripts an error or a refused call happened: the unit the host log
// counts repeats by, whatever the text says each time.
#pragma once

#include <string>

#include <lua.hpp>

// The first level from `from_level` outward that runs Lua code, read with "Sl"; false when
// none does.
bool script_level(lua_State* L, int from_level, lua_Debug& ar);
// That level as "<source>:<line>", or the empty text.
std::string script_place(lua_State* L, int from_level);
// The position a Lua error message begins with ("<source>:<line>" before ": "); without one,
// the message's first line.
std::string message_place(const std::string& text);
