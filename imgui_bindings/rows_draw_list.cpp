// Rows that draw into the current window's draw list. All arguments are read before the
// draw list is fetched.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;

namespace imgui_rows {

int DrawList_AddLine(lua_State* L) {
    Args args(L);
    const ImVec2 p1 = args.Vec2();
    const ImVec2 p2 = args.Vec2();
    const ImU32 col = args.U32();
    const float thickness = args.OptFloat(1.0f);
    args.Call([&] { ImGui::GetWindowDrawList()->AddLine(p1, p2, col, thickness); });
    return 0;
}

}  // namespace imgui_rows
