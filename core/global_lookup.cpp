#include "core/global_lookup.h"

#include "core/script_guard.h"

int read_global(lua_State* L) {
    lua_gettable(L, LUA_GLOBALSINDEX);
    return 1;
}

namespace {
// Only a metamethod can raise; a name the table holds is read without one. The reader comes
// ready-made from its slot, so nothing is allocated outside the protected call.
void replace_name_guarded(lua_State* L) {
    lua_pushvalue(L, -1);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    push_slot(L, slot_global_reader);
    lua_insert(L, -2);
    script_call_scope running;  // the metamethod is script code
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}
}  // namespace

void push_global(lua_State* L, state_slot name) {
    push_slot(L, name);
    if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_rawget(L, LUA_GLOBALSINDEX);  // a plain table: nothing can raise
        return;
    }
    lua_pop(L, 1);
    replace_name_guarded(L);
}
