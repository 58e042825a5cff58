// Rows for the demo window, the version and the windows a builder begins and ends.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;
using imgui_bind::OptionalBoolPtr;

namespace imgui_rows {

namespace {
// The window kinds that BeginChild, BeginTooltip, BeginPopup and BeginMenu set up for Begin.
constexpr int kBeginFlags = ~(ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_Popup |
                              ImGuiWindowFlags_Modal | ImGuiWindowFlags_ChildMenu);
}  // namespace

int ShowDemoWindow(lua_State* L) {
    Args args(L);
    OptionalBoolPtr open = args.OptBoolPtr();
    args.Call([&] { ImGui::ShowDemoWindow(open.pointer()); });
    return args.Results(open);
}

int GetVersion(lua_State* L) {
    Args args(L);
    return args.Results(args.CallAnywhere([] { return ImGui::GetVersion(); }));
}

int Begin(lua_State* L) {
    Args args(L);
    const char* name = args.WindowName();
    OptionalBoolPtr open = args.OptBoolPtr();
    const int flags = args.OptFlags(0, kBeginFlags);
    const bool shown = args.Call([&] { return ImGui::Begin(name, open.pointer(), flags); });
    return args.Results(shown, open);
}

int End(lua_State* L) {
    Args args(L);
    args.Call([] { ImGui::End(); });
    return 0;
}

}  // namespace imgui_rows
