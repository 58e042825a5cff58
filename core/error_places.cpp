#include "core/error_places.h"

#include <cctype>
#include <cstring>

#include "core/log.h"

bool script_level(lua_State* L, int from_level, lua_Debug& ar) {
    for (int level = from_level; lua_getstack(L, level, &ar); ++level) {
        lua_getinfo(L, "Sl", &ar);
        if (std::strcmp(ar.what, "C") != 0) return true;
    }
    return false;
}

script_line script_place(lua_State* L, int from_level) {
    lua_Debug ar;
    if (!script_level(L, from_level, ar)) return {};
    const std::string source = level_source(ar);
    const std::string line = std::to_string(ar.currentline);
    return {source + ":" + line, " on line " + line + " of '" + source + "'"};
}

// A source name may hold colons itself ('[string "a:b"]'): the position ends at the first
// colon that a line number and a colon follow.
std::string message_place(const std::string& text) {
    const std::string line = text.substr(0, text.find('\n'));
    for (size_t colon = line.find(':'); colon != std::string::npos; colon = line.find(':', colon + 1)) {
        size_t end = colon + 1;
        while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
        if (end > colon + 1 && end < line.size() && line[end] == ':') return line.substr(0, end);
    }
    return "";
}
