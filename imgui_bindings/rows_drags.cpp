// Rows for drags of one value and of a range. The int drags take their speed, range and values
// narrowed so that Dear ImGui's int arithmetic cannot overflow (integer_ranges.h).
#include "imgui.h"
#include "imgui_bindings/integer_ranges.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::ValueKind;

namespace imgui_rows {

RAVLO_IMGUI_ROW(DragFloat, ImGui::DragFloat, String, FloatPtr, OptFloat<1>, OptFloat<0>, OptFloat<0>,
                FloatFormat<"%.3f">, OptInt<0>)
RAVLO_IMGUI_ROW(DragFloatRange2, ImGui::DragFloatRange2, String, FloatPtr, FloatPtr, OptFloat<1>, OptFloat<0>,
                OptFloat<0>, FloatFormat<"%.3f">, OptValueFormat<ValueKind::Float>, OptInt<0>)
RAVLO_IMGUI_ROW_AS(DragInt, ImGui::DragInt, imgui_bind::DragIntNarrowed, String, IntPtr, OptFloat<1>, OptInt<0>,
                   OptInt<0>, IntFormat<"%d">, OptInt<0>)
RAVLO_IMGUI_ROW_AS(DragIntRange2, ImGui::DragIntRange2, imgui_bind::DragIntRange2Narrowed, String, IntPtr, IntPtr,
                   OptFloat<1>, OptInt<0>, OptInt<0>, IntFormat<"%d">, OptValueFormat<ValueKind::Int>, OptInt<0>)

}  // namespace imgui_rows
