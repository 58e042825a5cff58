// Rows for popups and modals: begin and end, open and close, and the query.
#include "imgui.h"
#include "imgui_bindings/read_kinds_input.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// The window kinds that Dear ImGui sets itself: a popup is begun as a popup, never as a child
// window, tooltip or menu.
constexpr int kPopupWindowFlags = ~(ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup |
                                    ImGuiWindowFlags_Modal | ImGuiWindowFlags_ChildMenu);
}  // namespace

RAVLO_IMGUI_ROW(BeginPopup, ImGui::BeginPopup, String, OptFlags<0, kPopupWindowFlags>)
// The modal's name is the name of its window.
RAVLO_IMGUI_ROW(BeginPopupModal, ImGui::BeginPopupModal, WindowName, OptBoolPtr, OptFlags<0, kPopupWindowFlags>)
RAVLO_IMGUI_ROW(EndPopup, ImGui::EndPopup)
RAVLO_IMGUI_ROW(OpenPopup, ImGui::OpenPopup, String, OptInt<0>)
RAVLO_IMGUI_ROW(OpenPopup_2, ImGui::OpenPopup, U32, OptInt<0>)
RAVLO_IMGUI_ROW(OpenPopupOnItemClick, ImGui::OpenPopupOnItemClick, OptString, ClickPopupFlags)
RAVLO_IMGUI_ROW(CloseCurrentPopup, ImGui::CloseCurrentPopup)
RAVLO_IMGUI_ROW(BeginPopupContextItem, ImGui::BeginPopupContextItem, OptString, ClickPopupFlags)
RAVLO_IMGUI_ROW(BeginPopupContextWindow, ImGui::BeginPopupContextWindow, OptString, ClickPopupFlags)
RAVLO_IMGUI_ROW(BeginPopupContextVoid, ImGui::BeginPopupContextVoid, OptString, ClickPopupFlags)
RAVLO_IMGUI_ROW(IsPopupOpen, ImGui::IsPopupOpen, String, OptInt<0>)

}  // namespace imgui_rows
