#include "core/error_text.h"

#include <cstdio>

std::string error_text(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TSTRING: return lua_tostring(L, idx);  // up to the first zero byte, as %s shows it
        case LUA_TNUMBER: {
            char number[64];
            std::snprintf(number, sizeof number, "%.14g", static_cast<double>(lua_tonumber(L, idx)));
            return number;
        }
        default: return "(null)";
    }
}

namespace {
std::string type_text(lua_State* L, int idx) {
    return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}
}  // namespace

std::string error_text_or_type(lua_State* L, int idx) {
    const int type = lua_type(L, idx);
    return type == LUA_TSTRING || type == LUA_TNUMBER ? error_text(L, idx) : type_text(L, idx);
}

namespace {
// A __tostring of the script's may itself fail, or give no string: it runs protected, and
// only a string counts.
bool push_tostring_text(lua_State* L, int idx) {
    if (!luaL_getmetafield(L, idx, "__tostring")) return false;
    lua_pushvalue(L, idx);
    if (lua_pcall(L, 1, 1, 0) == 0 && lua_type(L, -1) == LUA_TSTRING) return true;
    lua_pop(L, 1);
    return false;
}
}  // namespace

void push_error_value_text(lua_State* L, int idx) {
    if (idx < 0) idx = lua_gettop(L) + idx + 1;
    const int type = lua_type(L, idx);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        lua_pushvalue(L, idx);
        lua_tostring(L, -1);  // the copy becomes a string
        return;
    }
    if (push_tostring_text(L, idx)) return;
    const std::string text = type_text(L, idx);
    lua_pushlstring(L, text.data(), text.size());
}
