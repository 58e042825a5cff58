#include "imgui_bindings/style_values.h"

#include <algorithm>
#include <cmath>

#include "imgui_internal.h"

namespace imgui_bind {

namespace {

// The variable's current numbers when it holds `count` floats; null for the other form.
const float* CurrentNumbers(ImGuiStyleVar idx, unsigned count) {
    const ImGuiStyleVarInfo* info = ImGui::GetStyleVarInfo(idx);
    if (info->DataType != ImGuiDataType_Float || info->Count != count) return nullptr;
    return static_cast<const float*>(info->GetVarPtr(&ImGui::GetStyle()));
}

float Narrow(float value, const float* current) {
    if (current == nullptr) return value;
    if (std::isnan(value)) return *current;
    return std::clamp(value, -kMaxStyleValue, kMaxStyleValue);
}

}  // namespace

float NarrowStyleValue(ImGuiStyleVar idx, float value) {
    const float narrowed = Narrow(value, CurrentNumbers(idx, 1));
    // A scrollbar below zero wide stops the frame at Dear ImGui's check; zero draws none.
    return idx == ImGuiStyleVar_ScrollbarSize ? std::max(narrowed, 0.0f) : narrowed;
}

ImVec2 NarrowStyleValue(ImGuiStyleVar idx, ImVec2 value) {
    const float* current = CurrentNumbers(idx, 2);
    return {Narrow(value.x, current), Narrow(value.y, current ? current + 1 : nullptr)};
}

float NarrowStyleComponent(ImGuiStyleVar idx, int component, float value) {
    const float* current = CurrentNumbers(idx, 2);
    return Narrow(value, current ? current + component : nullptr);
}

}  // namespace imgui_bind
