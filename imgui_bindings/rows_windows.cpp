// Rows for the demo window, the version and the windows a builder begins and ends.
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

RAVLO_IMGUI_ROW(ShowDemoWindow, ImGui::ShowDemoWindow, OptBoolPtr)
RAVLO_IMGUI_ROW_ANYWHERE(GetVersion, ImGui::GetVersion)
RAVLO_IMGUI_ROW(Begin, ImGui::Begin, WindowName, OptBoolPtr, OptFlags<0, kBeginFlags>)
RAVLO_IMGUI_ROW(End, ImGui::End)

}  // namespace imgui_rows
