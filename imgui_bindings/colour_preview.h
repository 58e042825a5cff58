// Whether ColorButton can draw its colour preview with a checkerboard behind a translucent
// colour. Dear ImGui draws the checkerboard cell by cell, stepping by a third of the button's
// shorter side: a negative or infinite size never reaches the loop's end, a long thin button
// makes hundreds of millions of cells, and far from the origin a step smaller than the
// coordinates' precision never moves. Such a preview is drawn without its checkerboard
// (ImGuiColorEditFlags_AlphaNoBg; with NoAlpha, which makes Dear ImGui drop that flag,
// ImGuiColorEditFlags_AlphaOpaque): the colour alone, as Dear ImGui draws an opaque one.
#pragma once

#include "imgui.h"

namespace imgui_bind {

// The flags to draw the button at the current cursor with. Call inside a frame only.
int ColourPreviewFlags(int flags, const ImVec2& size_arg);

}  // namespace imgui_bind
