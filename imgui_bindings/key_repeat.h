// The repeat delay and rate that GetKeyPressedAmount takes. Dear ImGui counts the repeats of a
// held key as (time held - delay) / rate, cut to an int, and subtracts two such counts: a rate
// near zero, or a delay far below zero, makes the count leave the int range. The rate is
// narrowed, for the key's time held so far, to the smallest rate whose count stays within
// 2^30; a NaN delay or rate, and a delay of minus infinity, have no count at all.
#pragma once

#include "imgui.h"

namespace imgui_bind {

inline constexpr float kMaxRepeatCount = 1 << 30;

// False when the call is not to be made; otherwise the rate to pass. Call inside a frame only.
bool NarrowRepeatRate(ImGuiKey key, float repeat_delay, float& repeat_rate);

}  // namespace imgui_bind
