/*
 * Logs a refused script call once per text and place, where the place is the refusing function's
 * address plus the calling script line; later repeats are only counted.
 */
#include "core/refusals.h"

#include <cstdio>
#include <string>

#include "core/error_places.h"
#include "core/log.h"
#include "core/repeated_errors.h"
#include "core/state_slots.h"

namespace {
// The refusing function's identity: the function running at level 0.
std::string running_function(lua_State* L) {
    lua_Debug ar;
    // With no function running at level 0, the identity is empty, and the place rests on the
    // caller's line alone.
    if (!lua_getstack(L, 0, &ar)) return "";
    lua_getinfo(L, "f", &ar);
    char text[32];
    std::snprintf(text, sizeof text, "%p", lua_topointer(L, -1));
    lua_pop(L, 1);
    return text;
}

log_place refusal_place(lua_State* L) {
    const script_line caller = script_place(L, 1);
    return {module_of_state(L), "refusal " + running_function(L) + " " + caller.key, "", "refusal", caller.where};
}
}  // namespace

void log_refusal(lua_State* L, const char* text) {
    if (new_failure_at(refusal_place(L), text)) log_message(L, "%s\n", text);
}
