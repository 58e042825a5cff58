#include "imgui_bindings/tree_depth.h"

#include <climits>

#include "imgui.h"
#include "imgui_internal.h"
#include "imgui_bindings/misuse.h"

namespace imgui_bind {

namespace {

constexpr int kTreeLevels = 32;
// Dear ImGui opens a node while logging when its depth below the log's start is less than
// this: no depth is less than INT_MIN.
constexpr int kOpenNoNodes = INT_MIN;

int CurrentTreeDepth() { return ImGui::GetCurrentWindowRead()->DC.TreeDepth; }

}  // namespace

bool TreeHasRoomForALevel() {
    return RAVLO_IMGUI_FITS_OR_REPORT(CurrentTreeDepth() < kTreeLevels, "Tree nodes nested more than 32 levels deep!");
}

bool TreeHasALevelToPop() {
    const int depth = CurrentTreeDepth();
    return RAVLO_IMGUI_FITS_OR_REPORT(depth > 0 && depth <= kTreeLevels, "Calling TreePop() too many times!");
}

ToolWindowTrees::ToolWindowTrees() : log_depth_to_expand_(GImGui->LogDepthToExpand) {
    GImGui->LogDepthToExpand = kOpenNoNodes;
}

// A tool window may start logging itself (the demo's log buttons), with a depth of its own.
ToolWindowTrees::~ToolWindowTrees() {
    if (GImGui->LogDepthToExpand == kOpenNoNodes) GImGui->LogDepthToExpand = log_depth_to_expand_;
}

}  // namespace imgui_bind
