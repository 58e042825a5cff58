// Rows for the frame, the demo and information windows, the version and the windows and
// child windows a builder begins and ends.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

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
RAVLO_IMGUI_ROW(ShowDemoWindow, ImGui::ShowDemoWindow, OptBoolPtr)
RAVLO_IMGUI_ROW(ShowMetricsWindow, ImGui::ShowMetricsWindow, OptBoolPtr)
RAVLO_IMGUI_ROW(ShowDebugLogWindow, ImGui::ShowDebugLogWindow, OptBoolPtr)
RAVLO_IMGUI_ROW(ShowIDStackToolWindow, ImGui::ShowIDStackToolWindow, OptBoolPtr)
RAVLO_IMGUI_ROW(ShowAboutWindow, ImGui::ShowAboutWindow, OptBoolPtr)
RAVLO_IMGUI_ROW(ShowStyleSelector, ImGui::ShowStyleSelector, String)
RAVLO_IMGUI_ROW(ShowFontSelector, ImGui::ShowFontSelector, String)
RAVLO_IMGUI_ROW(ShowUserGuide, ImGui::ShowUserGuide)
RAVLO_IMGUI_ROW_ANYWHERE(GetVersion, ImGui::GetVersion)
RAVLO_IMGUI_ROW(Begin, ImGui::Begin, WindowName, OptBoolPtr, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(End, ImGui::End)
RAVLO_IMGUI_ROW(BeginChild, ImGui::BeginChild, String, OptVec2<0, 0>, OptInt<0>, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(BeginChild_4, ImGui::BeginChild, U32, OptVec2<0, 0>, OptInt<0>, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(EndChild, ImGui::EndChild)

}  // namespace imgui_rows
