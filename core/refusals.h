// A script's call that a function of the plug-in refuses (wrong arguments, a handle that names
// nothing). Called from that function while it runs: at a place (the script's line and the
// refusing function) the first refusal of each text is written with its location lines, up
// to a handful, and the others are counted.
#pragma once

#include <lua.hpp>

// Writes the text as data, never as a format.
void log_refusal(lua_State* L, const char* text);
