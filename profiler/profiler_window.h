// The profiler window: an ImGui window opened from the aircraft's menu and held by the core
// in g_profiler_window until the user closes it.
#pragma once

namespace flwnd {
class FloatingWindow;
}

// The close notification: the window is hidden; the core destroys it right after.
void profiler_on_close(flwnd::FloatingWindow* window);
