#include "core/global_lookup.h"
#include "core/module.h"
#include "core/ptr_userdata.h"

module* module_for_state(lua_State* L) {
    push_global(L, "__module_ptr");
    module* found = get_ptr_userdata<module>(L, -1, "module* is missing");
    lua_pop(L, 1);
    return found;
}

// A value that a script stored into __module_ptr does not carry the module kind: refused.
module* module_for_state_soft(lua_State* L) {
    push_global(L, "__module_ptr");
    module* found = has_kind(L, -1, &handle_kind<module>::tag) ? *static_cast<module**>(lua_touserdata(L, -1))
                                                                : nullptr;
    lua_pop(L, 1);
    return found;
}

int error_handler_index_for_state(lua_State* L) {
    module* found = module_for_state_soft(L);
    return found ? found->handler_index() : 0;
}
