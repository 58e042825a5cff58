// Read kinds of the widget rows, beside the shared ones of read_kinds.h.
//
//     Direction                      the dir of ArrowButton, 0 to 3
//     Flags<allowed>                 flags declared without a default, only the allowed bits
//     OptValueFormat<kind, length>   format_max and float_format: a format for one value or null
//     ZeroSeparated                  Combo's items, with the length of their Lua string
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imgui.h"
#include "imgui_bindings/combo_items.h"
#include "imgui_bindings/read_kinds.h"
#include "imgui_bindings/value_format.h"

namespace imgui_bind::read {

// Dear ImGui draws an arrow for Left, Right, Up and Down only and asserts on any other value.
struct Direction {
    using Value = ImGuiDir;
    static Value Read(Args& args) { return static_cast<ImGuiDir>(args.Index(ImGuiDir_Left, ImGuiDir_COUNT)); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};

// A format that Dear ImGui takes with the default null and then chooses itself: format_max
// falls back to format, float_format to "%.3f". Absent, not a text, longer than MaxLength or
// not fitting exactly one value, it is null, so Dear ImGui's own choice applies.
template <ValueKind Kind, size_t MaxLength = SIZE_MAX>
struct OptValueFormat {
    using Value = const char*;
    static Value Read(Args& args) {
        const char* text = args.OptText();
        if (text == nullptr || std::strlen(text) > MaxLength || !FitsOneValue(text, Kind)) return nullptr;
        return text;
    }
    static constexpr ParamDescription kDescription = Optional(ReadKind::OptText, 0);
};

// The items of Combo as the script's string holds them, its length included.
struct ZeroSeparated {
    using Value = ZeroSeparatedItems;
    static Value Read(Args& args) {
        const Verbatim text = args.AsWritten();
        return ZeroSeparatedItems(text.text, static_cast<size_t>(text.length));
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};

}  // namespace imgui_bind::read
