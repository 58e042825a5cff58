#include <cstdio>
#include <string>

#include "core/log.h"
#include "core/module.h"

namespace {
// The print texts: a header line with the module's name, then the values, each followed by
// the separator, on one line.
constexpr const char* header_end = "\n";
constexpr const char* separator = " ";
constexpr const char* line_end = "\n";

// By type only: no metamethods, no tostring.
void append_value(lua_State* L, int idx, std::string& line) {
    switch (lua_type(L, idx)) {
        case LUA_TNIL: line += "(nil)"; break;
        case LUA_TBOOLEAN: line += lua_toboolean(L, idx) ? "true" : "false"; break;
        case LUA_TNUMBER: {
            char number[64];
            std::snprintf(number, sizeof number, "%.14g", static_cast<double>(lua_tonumber(L, idx)));
            line += number;
            break;
        }
        case LUA_TSTRING: line += lua_tostring(L, idx); break;  // up to the first zero byte
        case LUA_TTABLE: line += "(table)"; break;
        default: line += "(?\?\?)"; break;  // "(???)", escaped against trigraphs
    }
}
}  // namespace

int print(lua_State* L) {
    int count = lua_gettop(L);
    module* caller = module_for_state(L);
    std::string prefix = log_prefix('I');
    SKVDebugString((prefix + caller->name() + header_end).c_str());

    std::string line;
    for (int i = 1; i <= count; ++i) {
        append_value(L, i, line);
        line += separator;
    }
    std::fputs((line + "\n").c_str(), stdout);
    line += line_end;
    SKVDebugString((prefix + line).c_str());
    return 0;
}
