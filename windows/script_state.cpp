/*
 * Resolves any Lua state to its module's main state, and tells whether that module still accepts
 * calls.
 */
#include "windows/script_state.h"

#include "core/module.h"
#include "core/state_slots.h"

namespace flwnd {

lua_State* OwningState(lua_State* L) {
    const module* owner = module_of_state(L);
    // With no module, or a module without a main state, the state passed in is its own owner.
    return owner != nullptr && owner->state() != nullptr ? owner->state() : L;
}

bool StateTakesCalls(lua_State* L) {
    const module* owner = module_of_state(L);
    return owner == nullptr || owner->accepts_calls();
}

}  // namespace flwnd
