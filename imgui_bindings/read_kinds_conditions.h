// The read kind of every ImGuiCond a row takes. Dear ImGui tests a condition for a single bit
// with arithmetic that overflows when the int's top bit is set, so only Cond's own bits
// (Always, Once, FirstUseEver, Appearing) reach it; a number without any of them is 0, which
// Dear ImGui takes as Always. Two of Cond's bits at once still meet Dear ImGui's own check.
#pragma once

#include "imgui.h"
#include "imgui_bindings/read_kinds.h"

namespace imgui_bind::read {

inline constexpr int kConditionBits = ImGuiCond_Always | ImGuiCond_Once | ImGuiCond_FirstUseEver | ImGuiCond_Appearing;

using OptCond = OptFlags<0, kConditionBits>;

}  // namespace imgui_bind::read
