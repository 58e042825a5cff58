#include "imgui_bindings/key_repeat.h"

#include <cmath>

#include "imgui_internal.h"

namespace imgui_bind {

bool NarrowRepeatRate(ImGuiKey key, float repeat_delay, float& repeat_rate) {
    if (std::isnan(repeat_delay) || std::isnan(repeat_rate) || repeat_delay == -INFINITY) return false;
    if (repeat_rate <= 0.0f) return true;  // Dear ImGui's "no repeat", which counts nothing
    const float held = ImGui::GetKeyData(key)->DownDuration;
    if (held < repeat_delay) return true;
    // As Dear ImGui computes it; the earlier time of its two counts gives the smaller one.
    const float since_delay = held - repeat_delay;
    if (since_delay / repeat_rate >= kMaxRepeatCount) repeat_rate = since_delay / kMaxRepeatCount;
    return true;
}

}  // namespace imgui_bind
