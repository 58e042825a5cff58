// Rows for Dear ImGui's debug tools. DebugLog's text is added to the debug log as written.
#include "imgui.h"
#include "imgui_bindings/read_kinds_encoding.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;
using imgui_bind::kAsWritten;
using imgui_bind::Verbatim;

namespace imgui_rows {

RAVLO_IMGUI_ROW(DebugTextEncoding, ImGui::DebugTextEncoding, EncodingText)
RAVLO_IMGUI_ROW(DebugFlashStyleColor, ImGui::DebugFlashStyleColor, Index<0, ImGuiCol_COUNT>)
RAVLO_IMGUI_ROW(DebugStartItemPicker, ImGui::DebugStartItemPicker)
RAVLO_IMGUI_ROW_AS(DebugLog, ImGui::DebugLog,
                   ([](Verbatim text) { ImGui::DebugLog(kAsWritten, text.length, text.text); }), AsWritten)

}  // namespace imgui_rows
