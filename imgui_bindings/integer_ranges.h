// The integer ranges, speeds and offsets that Dear ImGui's integer widgets and focus take.
// Dear ImGui subtracts one end of a range from the other, adds a drag's accumulated movement
// to the value and adds one to a focus offset, all in int; these values are narrowed so that
// none of that arithmetic can overflow.
//
//     IntLimit        an end of an int slider's range, narrowed to +-kIntRangeLimit
//     FocusOffset     SetKeyboardFocusHere's offset, narrowed to at most INT_MAX - 1
//     NarrowIntDrag   the speed and range of DragInt and DragIntRange2
#pragma once

#include <algorithm>
#include <climits>

#include "imgui_bindings/read_kinds.h"

namespace imgui_bind {

// Dear ImGui's int sliders take ranges within half the int range (it checks the ends only one
// way round, so a reversed range still overflows); symmetric, so that a range's width plus one
// (a drag wrapping around) fits too.
inline constexpr int kIntRangeLimit = (1 << 30) - 1;

inline int NarrowToIntRange(int value) { return std::clamp(value, -kIntRangeLimit, kIntRangeLimit); }

// A drag moves its value by the mouse's movement times its speed (ten times that with Shift)
// in one frame. At this speed a movement of 13,000 points in one frame stays within the room
// that the range limit leaves above and below any value in range.
inline constexpr float kMaxIntDragSpeed = 4096.0f;

struct IntDrag {
    float speed;
    int v_min;
    int v_max;
};

// DragInt and DragIntRange2 always get a range within +-kIntRangeLimit, so Dear ImGui clamps
// every move there. A range that Dear ImGui would take as none (DragInt: min above max, or both
// 0; DragIntRange2: min not below max) becomes the whole of it; a speed of 0 then stays
// "no speed" rather than the speed Dear ImGui derives from a range. NaN speeds are 0.
IntDrag NarrowIntDrag(float speed, int v_min, int v_max, int flags, bool range_of_two);

}  // namespace imgui_bind

namespace imgui_bind::read {

struct IntLimit {
    using Value = int;
    static Value Read(Args& args) { return NarrowToIntRange(args.Int()); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};

// Dear ImGui counts the items to skip from offset + 1. Below -1 is Dear ImGui's own check.
struct FocusOffset {
    using Value = int;
    static Value Read(Args& args) { return std::min(args.OptInt(0), INT_MAX - 1); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, 0);
};

}  // namespace imgui_bind::read
