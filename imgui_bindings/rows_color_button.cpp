// Rows for the colour button and the colour-edit options. A preview whose checkerboard Dear
// ImGui could not finish drawing is drawn without it (colour_preview.h).
#include "imgui.h"
#include "imgui_bindings/colour_preview.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW_AS(ColorButton, ImGui::ColorButton,
                   ([](const char* desc_id, const ImVec4& col, int flags, const ImVec2& size) {
                       return ImGui::ColorButton(desc_id, col, imgui_bind::ColourPreviewFlags(flags, size), size);
                   }),
                   String, Vec4, OptInt<0>, OptLength2<0, 0>)
RAVLO_IMGUI_ROW(SetColorEditOptions, ImGui::SetColorEditOptions, Int)

}  // namespace imgui_rows
