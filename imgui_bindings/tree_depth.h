// Dear ImGui keeps one bit per tree level of a window in a 32-bit mask and shifts by the
// level without checking it: a tree node opened 32 levels deep, or a TreePop with no level
// to pop, would shift out of range. Such a call is not made; Dear ImGui's error handling
// hears of it instead, as it does of its own mismatches.
#pragma once

namespace imgui_bind {

// The current window's tree may go one level deeper. Call inside a frame only.
bool TreeHasRoomForALevel();
// The current window's tree has a level that TreePop may close. Call inside a frame only.
bool TreeHasALevelToPop();

}  // namespace imgui_bind
