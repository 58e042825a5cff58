// Rows for list boxes.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/misuse.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {

// EndListBox ends the list's child window and then the group that BeginListBox opened around
// it in the parent. Dear ImGui checks both only with assertions, and goes on to read the
// group stack.
bool ListBoxIsOpen() {
    const ImGuiContext& g = *GImGui;
    const ImGuiWindow* window = g.CurrentWindow;
    const bool open = (window->Flags & ImGuiWindowFlags_ChildWindow) && window->ParentWindow != nullptr &&
                      !g.GroupStack.empty() && g.GroupStack.back().WindowID == window->ParentWindow->ID;
    return RAVLO_IMGUI_FITS_OR_REPORT(open, "Calling EndListBox() without BeginListBox()!");
}

}  // namespace

RAVLO_IMGUI_ROW(BeginListBox, ImGui::BeginListBox, String, OptLength2<0, 0>)
// Guarded: see ListBoxIsOpen.
RAVLO_IMGUI_ROW_AS(EndListBox, ImGui::EndListBox, ([] {
                       if (ListBoxIsOpen()) ImGui::EndListBox();
                   }))

}  // namespace imgui_rows
