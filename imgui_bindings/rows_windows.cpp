// Rows for the frame, the demo and information windows, the version and the windows and
// child windows a builder begins and ends.
#include "imgui.h"
#include "imgui_bindings/float_ranges.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"
#include "imgui_bindings/tree_depth.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// The window kinds that BeginChild, BeginTooltip, BeginPopup and BeginMenu set up for Begin.
constexpr int kBeginFlags = ~(ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup |
                              ImGuiWindowFlags_Modal | ImGuiWindowFlags_ChildMenu);
}  // namespace

// The script window that runs the builder begins the frame and ends it after the builder has
// returned, with its own End and Render. Ended from inside the builder, the frame would be
// over before the window's own End: so the row leaves the frame to its window.
RAVLO_IMGUI_ROW_AS(EndFrame, ImGui::EndFrame, ([] {}))
// Dear ImGui's tool windows open no tree node by themselves while logging (tree_depth.h).
#define RAVLO_IMGUI_TOOL_WINDOW_ROW(name)                                                          \
    RAVLO_IMGUI_ROW_AS(name, ImGui::name, ([](bool* p_open) {                                       \
                           imgui_bind::InToolWindowTrees([p_open] { ImGui::name(p_open); });       \
                       }),                                                                         \
                       OptBoolPtr)
RAVLO_IMGUI_TOOL_WINDOW_ROW(ShowDemoWindow)
RAVLO_IMGUI_TOOL_WINDOW_ROW(ShowMetricsWindow)
RAVLO_IMGUI_TOOL_WINDOW_ROW(ShowDebugLogWindow)
RAVLO_IMGUI_TOOL_WINDOW_ROW(ShowIDStackToolWindow)
RAVLO_IMGUI_TOOL_WINDOW_ROW(ShowAboutWindow)
#undef RAVLO_IMGUI_TOOL_WINDOW_ROW
RAVLO_IMGUI_ROW(ShowStyleSelector, ImGui::ShowStyleSelector, String)
RAVLO_IMGUI_ROW(ShowFontSelector, ImGui::ShowFontSelector, String)
RAVLO_IMGUI_ROW(ShowUserGuide, ImGui::ShowUserGuide)
RAVLO_IMGUI_ROW_ANYWHERE(GetVersion, ImGui::GetVersion)
RAVLO_IMGUI_ROW(Begin, ImGui::Begin, WindowName, OptBoolPtr, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(End, ImGui::End)
RAVLO_IMGUI_ROW(BeginChild, ImGui::BeginChild, String, OptLength2<0, 0>, OptInt<0>, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(BeginChild_4, ImGui::BeginChild, U32, OptLength2<0, 0>, OptInt<0>, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(EndChild, ImGui::EndChild)

}  // namespace imgui_rows
