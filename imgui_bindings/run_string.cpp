#include <cstdio>

#include "imgui_bindings/imgui_bindings.h"

namespace {

constexpr const char kNoState[] =
    "You didn't pass a valid lState, either assign that or refactor LoadImguiBindings and RunString\n";

// An error value without a text (error({}) in the chunk) must still read as a failure.
const char* ErrorText(lua_State* L) {
    const char* text = lua_tostring(L, -1);
    return text ? text : "(error object is not a string)";
}

}  // namespace

const char* RunString(lua_State* L, const char* chunk) {
    if (L == nullptr) {
        std::fputs(kNoState, stderr);
        return kNoState;
    }
    if (luaL_loadstring(L, chunk ? chunk : "") != 0) return ErrorText(L);
    if (lua_pcall(L, 0, 0, 0) != 0) return ErrorText(L);
    return nullptr;
}
