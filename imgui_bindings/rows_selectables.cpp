// Rows for selectables and the one multi-selection query.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(Selectable, ImGui::Selectable, String, OptBool<false>, OptInt<0>, OptLength2<0, 0>)
RAVLO_IMGUI_ROW(Selectable_4, ImGui::Selectable, String, BoolPtr, OptInt<0>, OptLength2<0, 0>)
// Dear ImGui answers only inside a multi-selection scope, which no row opens: outside one the
// row gives false without the call.
RAVLO_IMGUI_ROW_AS(IsItemToggledSelection, ImGui::IsItemToggledSelection,
                   ([] { return GImGui->CurrentMultiSelect != nullptr && ImGui::IsItemToggledSelection(); }))

}  // namespace imgui_rows
