#include "core/global_lookup.h"

#include "core/script_guard.h"

namespace {
int get_global(lua_State* L) {
    lua_gettable(L, LUA_GLOBALSINDEX);
    return 1;
}

// Only a metamethod can raise; a name the table holds is read without one.
void push_guarded_global(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_pushvalue(L, -1);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_isnil(L, -1)) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_pushcfunction(L, get_global);
    lua_insert(L, -2);
    script_call_scope running;  // the metamethod is script code
    if (lua_pcall(L, 1, 1, 0) != 0) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}
}  // namespace

void push_global(lua_State* L, const char* name) {
    if (!lua_getmetatable(L, LUA_GLOBALSINDEX)) {
        lua_getglobal(L, name);  // a plain table: nothing can raise
        return;
    }
    lua_pop(L, 1);
    push_guarded_global(L, name);
}
