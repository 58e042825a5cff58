// Dear ImGui may only be called while one of the script windows is building its frame.
// At module load, in a timer or after the frame has ended there is no such frame, and the
// wrappers then leave Dear ImGui alone.
#pragma once

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

// A context is current, its frame has begun and not ended, and a window is current. Every
// row asks once per call, so it reads the context pointer in place rather than through calls.
inline bool ImguiFrameActive() {
    const ImGuiContext* context = GImGui;
    return context != nullptr && context->WithinFrameScope && context->CurrentWindow != nullptr;
}

}  // namespace imgui_bind
