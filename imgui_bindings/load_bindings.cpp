#include <cstdio>

#include "imgui_bindings/imgui_bindings.h"

namespace {
constexpr const char kGlobalName[] = "imgui";
}

void LoadImguiBindings(lua_State* L) {
    if (L == nullptr) {
        std::fputs("You didn't assign the global lState, either assign that or refactor LoadImguiBindings and RunString\n",
                   stderr);
        return;
    }
    lua_newtable(L);
    luaL_setfuncs(L, ImguiFunctionTable, 0);
    PushImguiConstants(L, "constant");
    lua_setfield(L, LUA_GLOBALSINDEX, kGlobalName);
}
