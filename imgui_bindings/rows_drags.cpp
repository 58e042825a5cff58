// Rows for drags of one value and of a range. The int drags take their speed and range
// narrowed so that Dear ImGui's int arithmetic cannot overflow (integer_ranges.h).
#include "imgui.h"
#include "imgui_bindings/integer_ranges.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::IntDrag;
using imgui_bind::NarrowIntDrag;
using imgui_bind::NarrowToIntRange;
using imgui_bind::ValueKind;

namespace imgui_rows {

namespace {

bool DragIntNarrowed(const char* label, int* v, float v_speed, int v_min, int v_max, const char* format, int flags) {
    const IntDrag drag = NarrowIntDrag(v_speed, v_min, v_max, flags, false);
    return ImGui::DragInt(label, v, drag.speed, drag.v_min, drag.v_max, format, flags);
}

// The two values are the ends of each other's ranges, so they are narrowed too.
bool DragIntRange2Narrowed(const char* label, int* v_current_min, int* v_current_max, float v_speed, int v_min,
                           int v_max, const char* format, const char* format_max, int flags) {
    const IntDrag drag = NarrowIntDrag(v_speed, v_min, v_max, flags, true);
    *v_current_min = NarrowToIntRange(*v_current_min);
    *v_current_max = NarrowToIntRange(*v_current_max);
    return ImGui::DragIntRange2(label, v_current_min, v_current_max, drag.speed, drag.v_min, drag.v_max, format,
                                format_max, flags);
}

}  // namespace

RAVLO_IMGUI_ROW(DragFloat, ImGui::DragFloat, String, FloatPtr, OptFloat<1>, OptFloat<0>, OptFloat<0>,
                FloatFormat<"%.3f">, OptInt<0>)
RAVLO_IMGUI_ROW(DragFloatRange2, ImGui::DragFloatRange2, String, FloatPtr, FloatPtr, OptFloat<1>, OptFloat<0>,
                OptFloat<0>, FloatFormat<"%.3f">, OptValueFormat<ValueKind::Float>, OptInt<0>)
RAVLO_IMGUI_ROW_AS(DragInt, ImGui::DragInt, DragIntNarrowed, String, IntPtr, OptFloat<1>, OptInt<0>, OptInt<0>,
                   IntFormat<"%d">, OptInt<0>)
RAVLO_IMGUI_ROW_AS(DragIntRange2, ImGui::DragIntRange2, DragIntRange2Narrowed, String, IntPtr, IntPtr, OptFloat<1>,
                   OptInt<0>, OptInt<0>, IntFormat<"%d">, OptValueFormat<ValueKind::Int>, OptInt<0>)

}  // namespace imgui_rows
