// Dear ImGui keeps one bit per tree level of a window in a 32-bit mask and shifts by the
// level without checking it: a tree node opened 32 levels deep, or a TreePop with no level
// to pop, would shift out of range. Such a call is not made; Dear ImGui's error handling
// hears of it instead, as it does of its own mismatches.
//
// Dear ImGui's own tool windows (the demo, metrics, debug log, ID stack and about windows)
// open their nodes themselves, and while logging is on Dear ImGui opens every node down to the
// log's depth: the metrics window's nodes link windows to their parents and children, so its
// tree then has no end. A tool window runs with that opening turned off; a node there opens
// only when the user opens it.
#pragma once

namespace imgui_bind {

// The current window's tree may go one level deeper. Call inside a frame only.
bool TreeHasRoomForALevel();
// The current window's tree has a level that TreePop may close. Call inside a frame only.
bool TreeHasALevelToPop();

// For the length of one tool window's call. Call inside a frame only.
class ToolWindowTrees {
public:
    ToolWindowTrees();
    ~ToolWindowTrees();
    ToolWindowTrees(const ToolWindowTrees&) = delete;
    ToolWindowTrees& operator=(const ToolWindowTrees&) = delete;

private:
    int log_depth_to_expand_;
};

// Runs a tool window's call with logging's opening of nodes turned off.
template <class F>
auto InToolWindowTrees(F&& call) {
    ToolWindowTrees trees;
    return call();
}

}  // namespace imgui_bind
