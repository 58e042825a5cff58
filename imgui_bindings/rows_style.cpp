// Rows for the style-colour stack and packed colours.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;

namespace imgui_rows {

int PushStyleColor(lua_State* L) {
    Args args(L);
    const int idx = args.Index(0, ImGuiCol_COUNT);
    const ImU32 col = args.U32();
    args.Call([&] { ImGui::PushStyleColor(idx, col); });
    return 0;
}

int PushStyleColor_2(lua_State* L) {
    Args args(L);
    const int idx = args.Index(0, ImGuiCol_COUNT);
    const ImVec4 col = args.Vec4();
    args.Call([&] { ImGui::PushStyleColor(idx, col); });
    return 0;
}

int PopStyleColor(lua_State* L) {
    Args args(L);
    const int count = args.OptInt(1);
    args.Call([&] { ImGui::PopStyleColor(count); });
    return 0;
}

int GetColorU32_1(lua_State* L) {
    Args args(L);
    const ImVec4 col = args.Vec4();
    return args.Results(args.Call([&] { return ImGui::GetColorU32(col); }));
}

}  // namespace imgui_rows
