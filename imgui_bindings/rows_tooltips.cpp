// Rows for tooltips. The texts of SetTooltip and SetItemTooltip are shown as written, never
// as formats.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::kAsWritten;
using imgui_bind::Verbatim;

namespace imgui_rows {

RAVLO_IMGUI_ROW(BeginTooltip, ImGui::BeginTooltip)
RAVLO_IMGUI_ROW(EndTooltip, ImGui::EndTooltip)
RAVLO_IMGUI_ROW_AS(SetTooltip, ImGui::SetTooltip,
                   ([](Verbatim text) { ImGui::SetTooltip(kAsWritten, text.length, text.text); }), AsWritten)
RAVLO_IMGUI_ROW(BeginItemTooltip, ImGui::BeginItemTooltip)
RAVLO_IMGUI_ROW_AS(SetItemTooltip, ImGui::SetItemTooltip,
                   ([](Verbatim text) { ImGui::SetItemTooltip(kAsWritten, text.length, text.text); }), AsWritten)

}  // namespace imgui_rows
