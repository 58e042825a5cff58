#include "imgui_bindings/tree_depth.h"

#include "imgui.h"
#include "imgui_internal.h"

namespace imgui_bind {

namespace {

constexpr int kTreeLevels = 32;

int CurrentTreeDepth() { return ImGui::GetCurrentWindowRead()->DC.TreeDepth; }

}  // namespace

bool TreeHasRoomForALevel() {
    if (CurrentTreeDepth() < kTreeLevels) return true;
    IM_ASSERT_USER_ERROR(false, "Tree nodes nested more than 32 levels deep!");
    return false;
}

bool TreeHasALevelToPop() {
    const int depth = CurrentTreeDepth();
    if (depth > 0 && depth <= kTreeLevels) return true;
    IM_ASSERT_USER_ERROR(false, "Calling TreePop() too many times!");
    return false;
}

}  // namespace imgui_bind
