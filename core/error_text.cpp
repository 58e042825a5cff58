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
