// Rows for Dear ImGui's clipboard. The script windows set no clipboard functions, so off
// Windows and macOS this is the context's own in-memory clipboard; empty, it gives nil.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(GetClipboardText, ImGui::GetClipboardText)
RAVLO_IMGUI_ROW(SetClipboardText, ImGui::SetClipboardText, String)

}  // namespace imgui_rows
