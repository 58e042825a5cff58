// The host log and the replacement print of every module.
#pragma once

#include <string>

#include <lua.hpp>

#include "skv/skv.h"

extern SKVDataRef g_network_time_ref;

std::string log_prefix(char level);
// Where a call level stands (read with "S"): "=name" chunks show the name, an empty short
// source "memory".
const char* level_source(const lua_Debug& ar);
// printf-style; with a state on which Lua runs, location lines come first.
// Texts from scripts go in as arguments, never as the format.
int log_message(lua_State* L, const char* format, ...) __attribute__((format(printf, 2, 3)));
int print(lua_State* L);
