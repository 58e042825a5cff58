// The values a script pushes onto Dear ImGui's style variables. Begin and the widgets floor
// sizes, paddings and border widths through an int, and a huge or NaN value overflows that
// int. Each number is narrowed to +-kMaxStyleValue, far beyond any display; NaN keeps the
// variable's current value, so the push still pairs with the script's pop. A scrollbar size
// below zero becomes zero. A push of the wrong form (one number for a pair, or the reverse)
// passes as it came: Dear ImGui refuses it with its own error.
#pragma once

#include "imgui.h"

namespace imgui_bind {

inline constexpr float kMaxStyleValue = 1 << 20;

// Call inside a frame only, with an index that names a style variable.
float NarrowStyleValue(ImGuiStyleVar idx, float value);
ImVec2 NarrowStyleValue(ImGuiStyleVar idx, ImVec2 value);
// One number of a pair: component 0 is x, 1 is y.
float NarrowStyleComponent(ImGuiStyleVar idx, int component, float value);

}  // namespace imgui_bind
