// Rows that place the layout cursor.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(Separator, ImGui::Separator)
RAVLO_IMGUI_ROW(SameLine, ImGui::SameLine, OptFloat<0.0f>, OptFloat<-1.0f>)

}  // namespace imgui_rows
