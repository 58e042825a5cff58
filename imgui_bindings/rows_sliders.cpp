// Rows for horizontal and vertical sliders. The ends of an int slider's range are narrowed so
// that Dear ImGui's int arithmetic on the range cannot overflow (integer_ranges.h).
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/integer_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(SliderFloat, ImGui::SliderFloat, String, FloatPtr, Float, Float, FloatFormat<"%.3f">, OptInt<0>)
RAVLO_IMGUI_ROW(SliderAngle, ImGui::SliderAngle, String, FloatPtr, OptFloat<-360>, OptFloat<360>,
                FloatFormat<"%.0f deg">, OptInt<0>)
RAVLO_IMGUI_ROW(SliderInt, ImGui::SliderInt, String, IntPtr, IntLimit, IntLimit, IntFormat<"%d">, OptInt<0>)
RAVLO_IMGUI_ROW(VSliderFloat, ImGui::VSliderFloat, String, Length2, FloatPtr, Float, Float, FloatFormat<"%.3f">,
                OptInt<0>)
RAVLO_IMGUI_ROW(VSliderInt, ImGui::VSliderInt, String, Length2, IntPtr, IntLimit, IntLimit, IntFormat<"%d">, OptInt<0>)

}  // namespace imgui_rows
