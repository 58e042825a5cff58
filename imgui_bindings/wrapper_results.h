// How a wrapper's results reach the script: one push per C++ type, so a row cannot push an
// unsigned Dear ImGui value as a negative number or a vector as anything but its numbers.
#pragma once

#include <lua.hpp>

#include "imgui.h"

namespace imgui_bind {

// A bool* that Dear ImGui takes with the default null (p_open). Absent, Dear ImGui gets null
// and the wrapper returns nothing for it; present, its value after the call is returned.
struct OptionalBoolPtr {
    bool value = false;
    bool present = false;
    bool* pointer() { return present ? &value : nullptr; }
};

inline int PushResult(lua_State* L, bool value) {
    lua_pushboolean(L, value);
    return 1;
}
inline int PushResult(lua_State* L, float value) {
    lua_pushnumber(L, value);
    return 1;
}
inline int PushResult(lua_State* L, double value) {
    lua_pushnumber(L, value);
    return 1;
}
inline int PushResult(lua_State* L, int value) {
    lua_pushnumber(L, value);
    return 1;
}
// ImU32 and ImGuiID: from 0 to 4294967295, never negative.
inline int PushResult(lua_State* L, unsigned int value) {
    lua_pushnumber(L, value);
    return 1;
}
inline int PushResult(lua_State* L, const ImVec2& value) {
    lua_pushnumber(L, value.x);
    lua_pushnumber(L, value.y);
    return 2;
}
inline int PushResult(lua_State* L, const ImVec4& value) {
    lua_pushnumber(L, value.x);
    lua_pushnumber(L, value.y);
    lua_pushnumber(L, value.z);
    lua_pushnumber(L, value.w);
    return 4;
}
// Dear ImGui's null text is nil.
inline int PushResult(lua_State* L, const char* value) {
    if (value)
        lua_pushstring(L, value);
    else
        lua_pushnil(L);
    return 1;
}
inline int PushResult(lua_State* L, const OptionalBoolPtr& flag) {
    if (!flag.present) return 0;
    lua_pushboolean(L, flag.value);
    return 1;
}

}  // namespace imgui_bind
