// The host log and the replacement print of every module.
#pragma once

#include <string>

#include <lua.hpp>

#include "skv/skv.h"

extern SKVDataRef g_network_time_ref;

std::string log_prefix(char level);
// printf-style; with a state on which Lua runs, location lines come first.
// Texts from scripts go in as arguments, never as the format.
int log_message(lua_State* L, const char* format, ...) __attribute__((format(printf, 2, 3)));
int print(lua_State* L);
