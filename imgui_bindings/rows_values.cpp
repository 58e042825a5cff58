// Rows that show a label with a value.
#include "imgui.h"
#include "imgui_bindings/read_kinds_widgets.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::ValueKind;

namespace imgui_rows {

namespace {
// Dear ImGui writes "%s: " and the float format into 64 bytes; a longer format would be cut,
// possibly inside its conversion.
constexpr size_t kFloatFormatRoom = 64 - sizeof("%s: ");
}  // namespace

RAVLO_IMGUI_ROW(Value, ImGui::Value, String, Bool)
RAVLO_IMGUI_ROW(Value_2, ImGui::Value, String, Int)
RAVLO_IMGUI_ROW(Value_2_2, ImGui::Value, String, U32)
RAVLO_IMGUI_ROW(Value_3, ImGui::Value, String, Float, OptValueFormat<ValueKind::Float, kFloatFormatRoom>)

}  // namespace imgui_rows
