// The row that measures a text with the current font.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// The second text stands where Dear ImGui takes the end of the first; a separate Lua string
// cannot mark a place in the first, so it is read and the whole first text is measured.
RAVLO_IMGUI_ROW_AS(CalcTextSize, ImGui::CalcTextSize,
                   ([](const char* text, const char*, bool hide_text_after_double_hash, float wrap_width) {
                       return ImGui::CalcTextSize(text, nullptr, hide_text_after_double_hash, wrap_width);
                   }),
                   String, OptString, OptBool<false>, OptLength<-1>)

}  // namespace imgui_rows
