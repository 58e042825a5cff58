// Rows for buttons, checkboxes, images and sliders.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// Each row lists one read kind per Dear ImGui parameter, in order; BoolPtr and FloatPtr values go
// in by address and return to the script after the result.
RAVLO_IMGUI_ROW(Button, ImGui::Button, String, OptVec2<0, 0>)
RAVLO_IMGUI_ROW(Checkbox, ImGui::Checkbox, String, BoolPtr)
RAVLO_IMGUI_ROW(Image, ImGui::Image, TextureId, Vec2, OptVec2<0, 0>, OptVec2<1, 1>)
RAVLO_IMGUI_ROW(SliderFloat, ImGui::SliderFloat, String, FloatPtr, Float, Float, FloatFormat<"%.3f">, OptInt<0>)

}  // namespace imgui_rows
