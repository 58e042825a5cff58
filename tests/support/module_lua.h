// Runs Lua code in a module's state from a test, as a script of that module would, and reads
// its globals back.
#pragma once

#include <string>

#include <lua.hpp>

#include "core/module.h"
#include "core/plugin.h"

namespace ravlo_test {

inline lua_State* module_state(size_t index = 0) { return g_modules.at(index)->state(); }

// Runs the code; gives "" on success, otherwise the error message. The stack is left as found.
inline std::string run_lua(lua_State* L, const std::string& code) {
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        error = message ? message : "(error without text)";
    }
    lua_settop(L, top);
    return error;
}
inline std::string run_lua(const std::string& code) { return run_lua(module_state(), code); }

inline double global_number(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return value;
}
inline double global_number(const char* name) { return global_number(module_state(), name); }

// The global's bytes, zero bytes included; "<nil>" for nil, "<type>" for other non-strings.
inline std::string global_text(lua_State* L, const char* name) {
    lua_getglobal(L, name);
    std::string text;
    if (lua_type(L, -1) == LUA_TSTRING) {
        size_t length = 0;
        const char* chars = lua_tolstring(L, -1, &length);
        text.assign(chars, length);
    } else {
        text = std::string("<") + lua_typename(L, lua_type(L, -1)) + ">";
    }
    lua_pop(L, 1);
    return text;
}
inline std::string global_text(const char* name) { return global_text(module_state(), name); }

}  // namespace ravlo_test
