// Rows for checkboxes and radio buttons.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

// Made with Reach::InFrame, so it goes through args.Call; Checkbox's bool result is pushed first,
// then whatever PushPointee gives for the BoolPtr value, which for a pointee is its value after
// the call.
RAVLO_IMGUI_ROW(Checkbox, ImGui::Checkbox, String, BoolPtr)
RAVLO_IMGUI_ROW(CheckboxFlags, ImGui::CheckboxFlags, String, IntPtr, Int)
RAVLO_IMGUI_ROW(CheckboxFlags_3, ImGui::CheckboxFlags, String, U32Ptr, U32)
RAVLO_IMGUI_ROW(RadioButton, ImGui::RadioButton, String, Bool)
RAVLO_IMGUI_ROW(RadioButton_3, ImGui::RadioButton, String, IntPtr, Int)

}  // namespace imgui_rows
