// Rows for images and image buttons. Each colour is read only when all four of its numbers
// are present.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(Image, ImGui::Image, TextureId, Length2, OptVec2<0, 0>, OptVec2<1, 1>)
RAVLO_IMGUI_ROW(ImageWithBg, ImGui::ImageWithBg, TextureId, Length2, OptVec2<0, 0>, OptVec2<1, 1>,
                OptVec4<0, 0, 0, 0>, OptVec4<1, 1, 1, 1>)
RAVLO_IMGUI_ROW(ImageButton, ImGui::ImageButton, String, TextureId, Length2, OptVec2<0, 0>, OptVec2<1, 1>,
                OptVec4<0, 0, 0, 0>, OptVec4<1, 1, 1, 1>)

}  // namespace imgui_rows
