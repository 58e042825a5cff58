// RegisterFloatingWindowApi, UpdateScriptWindows and ReleaseScriptTextures belong to the
// script windows (windows/), the profiler hooks to the profiler (profiler/).
#include "core/window_hooks.h"

#include "windows/imgui_window.h"

std::shared_ptr<flwnd::ImGUIWindow> g_profiler_window;
