#include "imgui_bindings/tree_depth.h"

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/misuse.h"

namespace imgui_bind {

namespace {

constexpr int kTreeLevels = 32;

int CurrentTreeDepth() { return ImGui::GetCurrentWindowRead()->DC.TreeDepth; }

}  // namespace

bool TreeHasRoomForALevel() {
    return RAVLO_IMGUI_FITS_OR_REPORT(CurrentTreeDepth() < kTreeLevels, "Tree nodes nested more than 32 levels deep!");
}

bool TreeHasALevelToPop() {
    const int depth = CurrentTreeDepth();
    return RAVLO_IMGUI_FITS_OR_REPORT(depth > 0 && depth <= kTreeLevels, "Calling TreePop() too many times!");
}

}  // namespace imgui_bind
