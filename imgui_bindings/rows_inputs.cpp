// Rows for keyboard input of one float or one int.
#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

namespace {
// A script cannot pass the callback that the callback flags call: Dear ImGui would call a
// null function for a typed character. The others left out are Dear ImGui's own.
constexpr int kCallbackFlags = ImGuiInputTextFlags_CallbackCompletion | ImGuiInputTextFlags_CallbackHistory |
                               ImGuiInputTextFlags_CallbackAlways | ImGuiInputTextFlags_CallbackCharFilter |
                               ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit;
constexpr int kInternalFlags = ImGuiInputTextFlags_Multiline | ImGuiInputTextFlags_MergedItem |
                               ImGuiInputTextFlags_LocalizeDecimalPoint;
constexpr int kInputFlags = ~(kCallbackFlags | kInternalFlags);
}  // namespace

RAVLO_IMGUI_ROW(InputFloat, ImGui::InputFloat, String, FloatPtr, OptFloat<0>, OptFloat<0>, FloatFormat<"%.3f">,
                OptFlags<0, kInputFlags>)
RAVLO_IMGUI_ROW(InputInt, ImGui::InputInt, String, IntPtr, OptInt<1>, OptInt<100>, OptFlags<0, kInputFlags>)

}  // namespace imgui_rows
