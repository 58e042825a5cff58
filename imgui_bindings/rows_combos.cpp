// Rows for combo boxes.
#include "imgui.h"
#include "imgui_bindings/combo_items.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::ZeroSeparatedItems;

namespace imgui_rows {

namespace {

// A current item outside the list shows no preview. Dear ImGui gets -1 for it then: it also
// keeps the item after the current one in view, and after the largest int there is none.
bool ComboOfItems(const char* label, int* current_item, ZeroSeparatedItems items, int popup_max_height_in_items) {
    const int count = items.Count();
    int shown = *current_item >= 0 && *current_item < count ? *current_item : -1;
    const bool changed =
        ImGui::Combo(label, &shown, ZeroSeparatedItems::Get, &items, count, popup_max_height_in_items);
    if (changed) *current_item = shown;
    return changed;
}

}  // namespace

RAVLO_IMGUI_ROW(BeginCombo, ImGui::BeginCombo, String, String, OptInt<0>)
RAVLO_IMGUI_ROW(EndCombo, ImGui::EndCombo)
// The zero-separated items go through Dear ImGui's item-getter form, so no item is read past
// the end of the script's string (combo_items.h).
RAVLO_IMGUI_ROW_AS(Combo, ImGui::Combo, ComboOfItems, String, IntPtr, ZeroSeparated, OptInt<-1>)

}  // namespace imgui_rows
