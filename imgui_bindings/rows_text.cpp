// Rows that show text. The texts are shown as the script wrote them, never as formats.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;
using imgui_bind::kAsWritten;
using imgui_bind::Verbatim;

namespace imgui_rows {

// The second text stands where Dear ImGui takes the end of the first; a separate Lua string
// cannot mark a place in the first, so it is read and changes nothing.
int TextUnformatted(lua_State* L) {
    Args args(L);
    const Verbatim text = args.AsWritten();
    args.OptText();
    args.Call([&] { ImGui::TextUnformatted(text.text, text.text + text.length); });
    return 0;
}

int Text(lua_State* L) {
    Args args(L);
    const Verbatim text = args.AsWritten();
    args.Call([&] { ImGui::Text(kAsWritten, text.length, text.text); });
    return 0;
}

int TextColored(lua_State* L) {
    Args args(L);
    const ImVec4 col = args.Vec4();
    const Verbatim text = args.AsWritten();
    args.Call([&] { ImGui::TextColored(col, kAsWritten, text.length, text.text); });
    return 0;
}

}  // namespace imgui_rows
