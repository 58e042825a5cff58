// Where in a module's scripts an error or a refused call happened: the unit the host log
// counts repeats by.
#pragma once

#include <string>

#include <lua.hpp>

// The first level from `from_level` outward that runs Lua code, read with "Sl"; false when
// none does.
bool script_level(lua_State* L, int from_level, lua_Debug& ar);

// A script line: `key` "<source>:<line>" to tell places apart, `where` " on line <line> of
// '<source>'" for a count line. Both empty when no level runs Lua code.
struct script_line {
    std::string key;
    std::string where;
};
script_line script_place(lua_State* L, int from_level);

// The position a Lua error message begins with ("<source>:<line>" before ": "), which
// `error(text, 2)` sets to the caller's line; the empty text when it has none.
std::string message_place(const std::string& text);
