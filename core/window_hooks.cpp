#include "core/window_hooks.h"

// RegisterFloatingWindowApi, UpdateScriptWindows and ReleaseScriptTextures belong to the
// script windows (windows/). Empty until the profiler exists.
void ShowProfiler() {}
void release_hidden_profiler_window() {}
