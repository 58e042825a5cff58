// Read kinds of the draw-list rows that refuse a value the draw list cannot take.
//
//     ClipCorner          a corner of a clip rectangle; NaN refuses the call
//     CountUpTo<max>      a count of indices or vertices from 0 to max; anything else refuses
//     DrawnText           a text to draw, whole; a text too long to reserve for refuses
#pragma once

#include <cmath>
#include <cstddef>

#include "imgui.h"
#include "imgui_bindings/read_kinds.h"
#include "imgui_bindings/row_description.h"
#include "imgui_bindings/wrapper_args.h"

namespace imgui_bind::read {

// A NaN corner leaves the rectangle unordered whatever Dear ImGui does with it, and Dear ImGui
// asserts on unordered rectangles when it opens a draw command for one.
struct ClipCorner {
    using Value = ImVec2;
    static Value Read(Args& args) {
        const ImVec2 corner = args.Vec2();
        if (std::isnan(corner.x) || std::isnan(corner.y)) args.Refuse();
        return corner;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Vec2);
};

template <int Max>
struct CountUpTo {
    using Value = int;
    static Value Read(Args& args) { return args.Index(0, Max + 1); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};

// Dear ImGui reserves four vertices and six indices for every byte of the lines it draws, in
// one go: a mebibyte of text already reserves 92 MiB, and longer texts overflow its int counts.
inline constexpr size_t kMaxDrawnTextBytes = size_t{1} << 20;

struct DrawnText {
    using Value = Verbatim;
    static Value Read(Args& args) {
        const Verbatim text = args.AsWritten();
        if (static_cast<size_t>(text.length) > kMaxDrawnTextBytes) args.Refuse();
        return text;
    }
    static constexpr ParamDescription kDescription = Required(ReadKind::Text);
};

}  // namespace imgui_bind::read
