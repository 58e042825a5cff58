/*
 * Narrows a drag's speed, range and values before they reach Dear ImGui's DragInt or
 * DragIntRange2. NarrowIntDrag turns speed and range into an IntDrag, and each caller then clamps
 * its values in place and passes everything on.
 */
#include "imgui_bindings/integer_ranges.h"

#include <cfloat>
#include <cmath>

#include "imgui.h"

namespace imgui_bind {

namespace {

struct IntDrag {
    float speed;
    int v_min;
    int v_max;
};

// Whether Dear ImGui would take the range as none: for DragIntRange2 equal ends already count; for
// DragInt only both ends 0 do, unless ClampZeroRange is set.
bool NoRange(int v_min, int v_max, int flags, bool range_of_two) {
    if (range_of_two) return v_min >= v_max;
    return v_min > v_max || (v_min == v_max && v_min == 0 && !(flags & ImGuiSliderFlags_ClampZeroRange));
}

IntDrag NarrowIntDrag(float speed, int v_min, int v_max, int flags, bool range_of_two) {
    if (std::isnan(speed)) speed = 0.0f;
    // A speed of 1e9 becomes 4096, one of -1e9 becomes -4096.
    speed = std::clamp(speed, -kMaxIntDragSpeed, kMaxIntDragSpeed);
    // A real range keeps its ends, each clamped to the limit.
    if (!NoRange(v_min, v_max, flags, range_of_two)) return {speed, NarrowToIntRange(v_min), NarrowToIntRange(v_max)};
    // FLT_MIN moves nothing by mouse, and the keyboard steps by at least 1 either way.
    return {speed == 0.0f ? FLT_MIN : speed, -kIntRangeLimit, kIntRangeLimit};
}

}  // namespace

bool DragIntNarrowed(const char* label, int* v, float v_speed, int v_min, int v_max, const char* format, int flags) {
    const IntDrag drag = NarrowIntDrag(v_speed, v_min, v_max, flags, false);
    *v = NarrowToIntRange(*v);
    return ImGui::DragInt(label, v, drag.speed, drag.v_min, drag.v_max, format, flags);
}

bool DragIntRange2Narrowed(const char* label, int* v_current_min, int* v_current_max, float v_speed, int v_min,
                           int v_max, const char* format, const char* format_max, int flags) {
    const IntDrag drag = NarrowIntDrag(v_speed, v_min, v_max, flags, true);
    *v_current_min = NarrowToIntRange(*v_current_min);
    *v_current_max = NarrowToIntRange(*v_current_max);
    return ImGui::DragIntRange2(label, v_current_min, v_current_max, drag.speed, drag.v_min, drag.v_max, format,
                                format_max, flags);
}

}  // namespace imgui_bind
