/*
 * Tells whether Dear ImGui may be called: a context is current, its frame open, a window current.
 */
#include "imgui_bindings/frame_guard.h"

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

bool ImguiFrameActive() {
    const ImGuiContext* context = ImGui::GetCurrentContext();
    return context != nullptr && context->WithinFrameScope && context->CurrentWindow != nullptr;
}

}  // namespace imgui_bind
