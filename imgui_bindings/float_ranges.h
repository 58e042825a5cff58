// The positions, sizes, widths and ratios that Dear ImGui's layout takes. Dear ImGui adds them
// up into cursor positions and content sizes, truncates those through an int (IM_TRUNC) or a
// 64-bit int (a window's content size, its scrollbars), and shrinks tabs in a loop that counts
// down whole pixels. A NaN there spreads into every later maximum, an infinity or a number
// beyond the 64-bit range overflows the scrollbar's arithmetic, and a width beyond the int
// range never shrinks: the loop runs for ever. These values are narrowed as they are read.
//
//     Length, OptLength<default>        a position, size or width along one axis
//     Length2, OptLength2<x, y>         a point or a size
//     OptRatio<default>, OptRatio2<x, y>  a ratio of 0 to 1 (scroll centring, a window's pivot)
#pragma once

#include <algorithm>
#include <cmath>

#include "imgui.h"
#include "imgui_bindings/read_kinds.h"

namespace imgui_bind {

// 2^24: every whole pixel up to it is a float of its own, so Dear ImGui's spacing and rounding
// still work there, and the sums that its layout makes of a few such values with a window's own
// position stay far inside the int it truncates them through. A frame would need some 2^39
// items to carry a content size to the end of the 64-bit range.
inline constexpr float kLayoutLimit = 1 << 24;

// NaN is 0: Dear ImGui's "default size" for a size, the start for a position.
inline float NarrowToLayout(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -kLayoutLimit, kLayoutLimit);
}
inline ImVec2 NarrowToLayout(ImVec2 value) { return {NarrowToLayout(value.x), NarrowToLayout(value.y)}; }

// Dear ImGui checks ratios to lie within 0 to 1; NaN is the declared default.
inline float NarrowToRatio(float value, float fallback) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace imgui_bind

namespace imgui_bind::read {

struct Length {
    using Value = float;
    static Value Read(Args& args) { return NarrowToLayout(args.Float()); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Float);
};
template <auto Default>
struct OptLength {
    using Value = float;
    static Value Read(Args& args) { return NarrowToLayout(args.OptFloat(float(Default))); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Float, float(Default));
};
struct Length2 {
    using Value = ImVec2;
    static Value Read(Args& args) { return NarrowToLayout(args.Vec2()); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Vec2);
};
template <auto X, auto Y>
struct OptLength2 {
    using Value = ImVec2;
    static Value Read(Args& args) { return NarrowToLayout(args.OptVec2({float(X), float(Y)})); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Vec2, float(X), float(Y));
};

template <auto Default>
struct OptRatio {
    using Value = float;
    static Value Read(Args& args) { return NarrowToRatio(args.OptFloat(float(Default)), float(Default)); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Float, float(Default));
};
template <auto X, auto Y>
struct OptRatio2 {
    using Value = ImVec2;
    static Value Read(Args& args) {
        const ImVec2 ratio = args.OptVec2({float(X), float(Y)});
        return {NarrowToRatio(ratio.x, float(X)), NarrowToRatio(ratio.y, float(Y))};
    }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Vec2, float(X), float(Y));
};

}  // namespace imgui_bind::read
