// The traceback handler's entry is held until its protected call returns. An error that a
// finalizer raises inside a collection during a script's call reaches the handler too (the
// finalizer's call inherits it) and then the finalizer report, which takes the entry over:
// the error is written once, as the finalizer's.
#pragma once

#include <string>

#include <lua.hpp>

#include "core/error_places.h"
#include "core/repeated_errors.h"

// Where a failure counts: the position its message begins with (the caller's line for
// `error(text, 2)`), or the line that raised it when the message has none.
// `kind` tells the entries apart ("traceback", "finalizer"); `count_head` begins the count line.
log_place failure_place(const module* owner, const std::string& kind, const std::string& count_head,
                        const script_line& raised, const std::string& text);

// Holds the entry of an error that the handler traced on L, writing any held before.
void hold_traceback(lua_State* L, const char* text);
// Writes the held entry: after every protected call that has the handler.
void write_held_traceback();
// For a finalizer's error: when the held entry is of this text, drops it and gives the line
// that raised the error; otherwise writes any held entry and gives no line.
script_line take_held_traceback(const std::string& text);
