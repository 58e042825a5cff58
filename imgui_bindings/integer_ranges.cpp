#include "imgui_bindings/integer_ranges.h"

#include <cfloat>
#include <cmath>

#include "imgui.h"

namespace imgui_bind {

namespace {

bool NoRange(int v_min, int v_max, int flags, bool range_of_two) {
    if (range_of_two) return v_min >= v_max;
    return v_min > v_max || (v_min == v_max && v_min == 0 && !(flags & ImGuiSliderFlags_ClampZeroRange));
}

}  // namespace

IntDrag NarrowIntDrag(float speed, int v_min, int v_max, int flags, bool range_of_two) {
    if (std::isnan(speed)) speed = 0.0f;
    speed = std::clamp(speed, -kMaxIntDragSpeed, kMaxIntDragSpeed);
    if (!NoRange(v_min, v_max, flags, range_of_two)) return {speed, NarrowToIntRange(v_min), NarrowToIntRange(v_max)};
    // FLT_MIN moves nothing by mouse, and the keyboard steps by at least 1 either way.
    return {speed == 0.0f ? FLT_MIN : speed, -kIntRangeLimit, kIntRangeLimit};
}

}  // namespace imgui_bind
