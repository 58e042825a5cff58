// Rows for tab bars and tabs.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// Bits that Dear ImGui sets itself: for a docking tab bar and its focus, and for the tabs
// that TabItemButton and its own layout make.
constexpr int kTabBarFlags = ~(ImGuiTabBarFlags_DockNode | ImGuiTabBarFlags_IsFocused | ImGuiTabBarFlags_SaveSettings);
constexpr int kTabItemFlags = ~(ImGuiTabItemFlags_NoCloseButton | ImGuiTabItemFlags_Button | ImGuiTabItemFlags_Invisible);
}  // namespace

RAVLO_IMGUI_ROW(BeginTabBar, ImGui::BeginTabBar, String, OptFlags<0, kTabBarFlags>)
RAVLO_IMGUI_ROW(EndTabBar, ImGui::EndTabBar)
RAVLO_IMGUI_ROW(BeginTabItem, ImGui::BeginTabItem, String, OptBoolPtr, OptFlags<0, kTabItemFlags>)
RAVLO_IMGUI_ROW(EndTabItem, ImGui::EndTabItem)
RAVLO_IMGUI_ROW(TabItemButton, ImGui::TabItemButton, String, OptFlags<0, kTabItemFlags>)
RAVLO_IMGUI_ROW(SetTabItemClosed, ImGui::SetTabItemClosed, String)

}  // namespace imgui_rows
