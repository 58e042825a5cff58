// Rows that place the layout cursor.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;

namespace imgui_rows {

int Separator(lua_State* L) {
    Args args(L);
    args.Call([] { ImGui::Separator(); });
    return 0;
}

int SameLine(lua_State* L) {
    Args args(L);
    const float offset_from_start_x = args.OptFloat(0.0f);
    const float spacing = args.OptFloat(-1.0f);
    args.Call([&] { ImGui::SameLine(offset_from_start_x, spacing); });
    return 0;
}

}  // namespace imgui_rows
