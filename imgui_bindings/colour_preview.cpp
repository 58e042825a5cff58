#include "imgui_bindings/colour_preview.h"

#include "imgui_internal.h"

namespace imgui_bind {

namespace {

// Far more cells than a button of any sensible shape shows.
constexpr int kMaxCheckerSteps = 1 << 14;

// Steps through the checkerboard's cells as Dear ImGui does, up to kMaxCheckerSteps.
bool CheckerboardEnds(ImVec2 p_min, ImVec2 p_max, float grid_step, ImVec2 grid_off) {
    int steps = 0;
    int yi = 0;
    for (float y = p_min.y + grid_off.y; y < p_max.y; y += grid_step, yi++) {
        if (++steps > kMaxCheckerSteps) return false;
        for (float x = p_min.x + grid_off.x + static_cast<float>(yi & 1) * grid_step; x < p_max.x; x += grid_step * 2.0f)
            if (++steps > kMaxCheckerSteps) return false;
    }
    return true;
}

}  // namespace

int ColourPreviewFlags(int flags, const ImVec2& size_arg) {
    // ColorButton drops AlphaNoBg when NoAlpha or AlphaOpaque is set; AlphaOpaque draws no
    // checkerboard, NoAlpha still does.
    if (flags & ImGuiColorEditFlags_AlphaOpaque) return flags;
    const bool no_alpha = (flags & ImGuiColorEditFlags_NoAlpha) != 0;
    if ((flags & ImGuiColorEditFlags_AlphaNoBg) && !no_alpha) return flags;
    // The geometry of ImGui::ColorButton.
    const float default_size = ImGui::GetFrameHeight();
    const ImVec2 size(size_arg.x == 0.0f ? default_size : size_arg.x, size_arg.y == 0.0f ? default_size : size_arg.y);
    const ImVec2 pos = ImGui::GetCurrentWindowRead()->DC.CursorPos;
    ImRect inner(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    const float off = (flags & ImGuiColorEditFlags_NoBorder) ? 0.0f : -0.75f;
    inner.Expand(off);
    const float grid_step = ImMin(size.x, size.y) / 2.99f;
    // Both of its checkerboards (the half preview's starts one cell in), whichever the colour
    // and the flags make it draw.
    const bool ends = CheckerboardEnds(inner.Min, inner.Max, grid_step, ImVec2(off, off)) &&
                      CheckerboardEnds(ImVec2(inner.Min.x + grid_step, inner.Min.y), inner.Max, grid_step,
                                       ImVec2(-grid_step + off, off));
    if (ends) return flags;
    // For ColorButton, AlphaOpaque means what NoAlpha does, without the checkerboard.
    return no_alpha ? flags | ImGuiColorEditFlags_AlphaOpaque : flags | ImGuiColorEditFlags_AlphaNoBg;
}

}  // namespace imgui_bind
