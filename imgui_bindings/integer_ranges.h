// The integer ranges, speeds, values and offsets that Dear ImGui's integer widgets and focus
// take. Dear ImGui subtracts one end of a range from the other, adds a drag's accumulated
// movement to the value and adds one to a focus offset, all in int; these values are narrowed
// so that none of that arithmetic can overflow.
//
//     IntLimit               an end of an int slider's range, narrowed to +-kIntRangeLimit
//     FocusOffset            SetKeyboardFocusHere's offset, narrowed to at most kMaxFocusOffset
//     DragIntNarrowed        DragInt with its speed, range and value narrowed
//     DragIntRange2Narrowed  DragIntRange2 with its speed, range and both values narrowed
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

// Dear ImGui counts the items to skip from offset + 1.
inline constexpr int kMaxFocusOffset = INT_MAX - 1;

// An int drag always gets a range within +-kIntRangeLimit, so Dear ImGui clamps every move
// there. A range that Dear ImGui would take as none (DragInt: min above max, or both 0;
// DragIntRange2: min not below max) becomes the whole of it; a speed of 0 then stays "no
// speed" rather than the speed Dear ImGui derives from a range. NaN speeds are 0. The values
// are narrowed to +-kIntRangeLimit too: a drag that wraps around adds its movement to the
// value before it looks at the range, and DragIntRange2's values are the ends of each other's
// ranges. Call inside a frame only.
bool DragIntNarrowed(const char* label, int* v, float v_speed, int v_min, int v_max, const char* format, int flags);
bool DragIntRange2Narrowed(const char* label, int* v_current_min, int* v_current_max, float v_speed, int v_min,
                           int v_max, const char* format, const char* format_max, int flags);

}  // namespace imgui_bind

namespace imgui_bind::read {

struct IntLimit {
    using Value = int;
    static Value Read(Args& args) { return NarrowToIntRange(args.Int()); }
    static constexpr ParamDescription kDescription = Required(ReadKind::Int);
};

// Below -1 is Dear ImGui's own check.
struct FocusOffset {
    using Value = int;
    static Value Read(Args& args) { return std::min(args.OptInt(0), kMaxFocusOffset); }
    static constexpr ParamDescription kDescription = Optional(ReadKind::Int, 0);
};

}  // namespace imgui_bind::read
