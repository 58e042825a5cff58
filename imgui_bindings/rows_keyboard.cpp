// Rows for the keyboard (and the other inputs that ImGuiKey names) and its capture. Keys
// are checked against those Dear ImGui keeps data for (read_kinds_input.h).
#include "imgui.h"
#include "imgui_bindings/key_repeat.h"
#include "imgui_bindings/read_kinds_input.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(IsKeyDown, ImGui::IsKeyDown, Key)
RAVLO_IMGUI_ROW(IsKeyPressed, ImGui::IsKeyPressed, Key, OptBool<true>)
RAVLO_IMGUI_ROW(IsKeyReleased, ImGui::IsKeyReleased, Key)
// The rate is narrowed so that Dear ImGui's count of repeats fits an int (key_repeat.h); with
// no count at all the row gives 0 without the call.
RAVLO_IMGUI_ROW_AS(GetKeyPressedAmount, ImGui::GetKeyPressedAmount, ([](ImGuiKey key, float delay, float rate) {
                       return imgui_bind::NarrowRepeatRate(key, delay, rate) ? ImGui::GetKeyPressedAmount(key, delay, rate)
                                                                              : 0;
                   }),
                   Key, Float, Float)
// A constant text per key; no context is needed.
RAVLO_IMGUI_ROW_ANYWHERE(GetKeyName, ImGui::GetKeyName, KeyOrNone)
RAVLO_IMGUI_ROW(SetNextFrameWantCaptureKeyboard, ImGui::SetNextFrameWantCaptureKeyboard, Bool)
RAVLO_IMGUI_ROW(SetItemKeyOwner, ImGui::SetItemKeyOwner, Key)

}  // namespace imgui_rows
