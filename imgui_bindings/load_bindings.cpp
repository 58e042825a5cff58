#include <cstdio>

#include "imgui_bindings/imgui_bindings.h"

namespace {
constexpr const char kGlobalName[] = "imgui";

// The rows and the field `constant`: the table is made at its final size, so filling it
// rehashes nothing.
int FieldCount() {
    int rows = 0;
    while (ImguiFunctionTable[rows].name != nullptr) ++rows;
    return rows + 1;
}

// Everything the loader makes stays reachable, so a collection cycle run meanwhile would
// only mark and sweep a new state's whole heap for nothing. The collector resumes as at the
// end of a cycle; a collector that the caller had stopped stays stopped.
class CollectorPause {
public:
    explicit CollectorPause(lua_State* L) : L_(L), running_(lua_gc(L, LUA_GCISRUNNING, 0) != 0) {
        if (running_) lua_gc(L_, LUA_GCSTOP, 0);
    }
    ~CollectorPause() {
        if (running_) lua_gc(L_, LUA_GCRESTART, -1);
    }
    CollectorPause(const CollectorPause&) = delete;
    CollectorPause& operator=(const CollectorPause&) = delete;

private:
    lua_State* L_;
    bool running_;
};
}  // namespace

void LoadImguiBindings(lua_State* L) {
    if (L == nullptr) {
        std::fputs("You didn't assign the global lState, either assign that or refactor LoadImguiBindings and RunString\n",
                   stderr);
        return;
    }
    CollectorPause pause(L);
    lua_createtable(L, 0, FieldCount());
    luaL_setfuncs(L, ImguiFunctionTable, 0);
    PushImguiConstants(L, "constant");
    lua_setfield(L, LUA_GLOBALSINDEX, kGlobalName);
}
