// Rows for disabled blocks.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(BeginDisabled, ImGui::BeginDisabled, OptBool<true>)
RAVLO_IMGUI_ROW(EndDisabled, ImGui::EndDisabled)

}  // namespace imgui_rows
