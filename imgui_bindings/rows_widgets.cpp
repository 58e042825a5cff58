// Rows for buttons, checkboxes, images and sliders.
#include "imgui.h"
#include "imgui_bindings/row_list.h"
#include "imgui_bindings/wrapper_args.h"

using imgui_bind::Args;
using imgui_bind::ValueKind;

namespace imgui_rows {

int Button(lua_State* L) {
    Args args(L);
    const char* label = args.Text();
    const ImVec2 size = args.OptVec2({0.0f, 0.0f});
    return args.Results(args.Call([&] { return ImGui::Button(label, size); }));
}

int Checkbox(lua_State* L) {
    Args args(L);
    const char* label = args.Text();
    bool v = args.Bool();
    const bool pressed = args.Call([&] { return ImGui::Checkbox(label, &v); });
    return args.Results(pressed, v);
}

int Image(lua_State* L) {
    Args args(L);
    const ImTextureID user_texture_id = args.TextureId();
    const ImVec2 image_size = args.Vec2();
    const ImVec2 uv0 = args.OptVec2({0.0f, 0.0f});
    const ImVec2 uv1 = args.OptVec2({1.0f, 1.0f});
    args.Call([&] { ImGui::Image(user_texture_id, image_size, uv0, uv1); });
    return 0;
}

int SliderFloat(lua_State* L) {
    Args args(L);
    const char* label = args.Text();
    float v = args.Float();
    const float v_min = args.Float();
    const float v_max = args.Float();
    const char* format = args.ValueFormat(ValueKind::Float, "%.3f");
    const int flags = args.OptInt(0);
    const bool changed = args.Call([&] { return ImGui::SliderFloat(label, &v, v_min, v_max, format, flags); });
    return args.Results(changed, v);
}

}  // namespace imgui_rows
