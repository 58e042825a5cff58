// Rows for text links. What a clicked TextLinkOpenURL opens is Dear ImGui's platform
// handler's business (see windows/imgui_config.h for where that is none).
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/row_wrap.h"

using namespace imgui_bind::read;

namespace imgui_rows {

RAVLO_IMGUI_ROW(TextLink, ImGui::TextLink, String)
RAVLO_IMGUI_ROW(TextLinkOpenURL, ImGui::TextLinkOpenURL, String, OptString)

}  // namespace imgui_rows
