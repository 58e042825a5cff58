// Lua arguments for a row of the binding table, made from its description alone: a value that
// every parameter of the kind takes, one text per slot (a vector gives one per number).
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "imgui_bindings/row_description.h"

namespace ravlo_test {

inline std::string lua_number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The slots of one parameter: the declared default for an optional number, bool or vector; 1
// for other numbers (a valid index, flag, count or id); white for colours; texture 1, the font
// atlas of the test's context.
inline std::vector<std::string> argument_slots(const imgui_bind::ParamDescription& param) {
    using imgui_bind::ReadKind;
    const float* d = param.defaults;
    const auto number = [&](int i, const char* plain) { return param.optional ? lua_number(d[i]) : plain; };
    switch (param.kind) {
        case ReadKind::Text: return {"'x'"};
        case ReadKind::OptText: return {"'y'"};
        case ReadKind::AsWritten: return {"'100% %s'"};
        case ReadKind::Format: return {std::string("[[") + (param.text ? param.text : "%d") + "]]"};
        case ReadKind::Float:
        case ReadKind::Int: return {number(0, "1")};
        case ReadKind::U32: return {"4294967295"};
        case ReadKind::TextureId: return {"1"};
        case ReadKind::Bool: return {param.optional && d[0] == 0 ? "false" : "true"};
        case ReadKind::Vec2: return {number(0, "10"), number(1, "10")};
        case ReadKind::Vec4: return {number(0, "1"), number(1, "1"), number(2, "1"), number(3, "1")};
        case ReadKind::BoolPtr: return {"true"};
        case ReadKind::FloatPtr: return {"0.5"};
        case ReadKind::IntPtr:
        case ReadKind::U32Ptr: return {"1"};
        case ReadKind::OptBoolPtr: return {"true"};
    }
    return {"nil"};
}

// All parameters' slots, or the fewest a script can pass: those before the first optional
// parameter. A required parameter after an optional one is then read from an absent slot, as
// it is when a script leaves the optional one out (its argument would land in the optional
// one's slot).
inline std::vector<std::string> argument_list(const imgui_bind::RowDescription& row, bool full) {
    std::vector<std::string> slots;
    for (size_t i = 0; i < row.param_count; ++i) {
        if (row.params[i].optional && !full) break;
        for (std::string& slot : argument_slots(row.params[i])) slots.push_back(std::move(slot));
    }
    return slots;
}

inline std::string joined(const std::vector<std::string>& slots) {
    std::string list;
    for (const std::string& slot : slots) list += (list.empty() ? "" : ", ") + slot;
    return list;
}

}  // namespace ravlo_test
