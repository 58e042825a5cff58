// Rows for buttons: plain, small, invisible and arrow buttons.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(Button, ImGui::Button, String, OptLength2<0, 0>)
RAVLO_IMGUI_ROW(SmallButton, ImGui::SmallButton, String)
RAVLO_IMGUI_ROW(InvisibleButton, ImGui::InvisibleButton, String, Length2, OptInt<0>)
RAVLO_IMGUI_ROW(ArrowButton, ImGui::ArrowButton, String, Direction)

}  // namespace imgui_rows
