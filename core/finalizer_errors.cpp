#include "core/finalizer_errors.h"

#include <string>

#include "core/error_text.h"
#include "core/held_traceback.h"
#include "core/log.h"
#include "core/module.h"
#include "core/repeated_errors.h"
#include "core/state_slots.h"

namespace {
// Runs inside a collection, also while the state closes: it reads the error value and the
// module slot, allocates nothing on the state and runs no script code. The finalizer's stack
// is gone by now; the traceback handler saw it when the collection ran in a script's call.
int finalizer_error(lua_State* L) {
    const std::string text = error_text_or_type(L, 1);
    const module* owner = module_of_state(L);
    const std::string name = owner ? owner->name() : "an unknown module";
    const std::string head = "ERROR in finalizer of " + name + ": ";
    const script_line raised = take_held_traceback(text);
    if (new_failure_at(failure_place(owner, "finalizer", head, raised, text), text.c_str()))
        log_message(nullptr, "%s%s\n", head.c_str(), text.c_str());
    return 0;
}
}  // namespace

// Through jit.attach, which knows the event's slot in the registry. Should it fail, LuaJIT's own
// handler stays.
void install_finalizer_error_handler(lua_State* L) {
    lua_getglobal(L, "jit");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "attach");
        lua_pushcfunction(L, finalizer_error);
        lua_pushliteral(L, "errfin");
        if (lua_pcall(L, 2, 0, 0) != 0) lua_pop(L, 1);
    }
    lua_pop(L, 1);
}
