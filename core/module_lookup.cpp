#include "core/global_lookup.h"
#include "core/module.h"
#include "core/state_slots.h"

// Only the very value the module made counts: a script that stores anything else into
// __module_ptr (a handle, a copy it cannot make) is refused.
module* module_for_state(lua_State* L) {
    push_global(L, slot_name_module_ptr);
    push_slot(L, slot_module);
    const bool own = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 1);
    module* found = own ? module_of_state(L) : nullptr;
    if (!found) luaL_argerror(L, -1, "module* is missing");
    lua_pop(L, 1);
    return found;
}

int error_handler_index_for_state(lua_State* L) {
    module* found = module_of_state(L);
    return found ? found->handler_index() : 0;
}
