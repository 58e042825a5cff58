// Rows for menu bars, menus and menu items.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/misuse.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// Dear ImGui asserts that a menu bar is being appended to and then goes on as if one were,
// past the end of its group stack.
void EndMenuBarIfBegun() {
    const ImGuiWindow* window = ImGui::GetCurrentContext()->CurrentWindow;
    if (RAVLO_IMGUI_FITS_OR_REPORT(window->SkipItems || window->DC.MenuBarAppending,
                                   "Calling EndMenuBar() not from a menu-bar!"))
        ImGui::EndMenuBar();
}
}  // namespace

RAVLO_IMGUI_ROW(BeginMenuBar, ImGui::BeginMenuBar)
// Checked first: see EndMenuBarIfBegun.
RAVLO_IMGUI_ROW_AS(EndMenuBar, ImGui::EndMenuBar, ([] { EndMenuBarIfBegun(); }))
RAVLO_IMGUI_ROW(BeginMainMenuBar, ImGui::BeginMainMenuBar)
RAVLO_IMGUI_ROW(EndMainMenuBar, ImGui::EndMainMenuBar)
RAVLO_IMGUI_ROW(BeginMenu, ImGui::BeginMenu, String, OptBool<true>)
RAVLO_IMGUI_ROW(EndMenu, ImGui::EndMenu)
RAVLO_IMGUI_ROW(MenuItem, ImGui::MenuItem, String, OptString, OptBool<false>, OptBool<true>)
RAVLO_IMGUI_ROW(MenuItem_4, ImGui::MenuItem, String, String, BoolPtr, OptBool<true>)

}  // namespace imgui_rows
