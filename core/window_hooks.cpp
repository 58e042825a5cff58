#include "core/window_hooks.h"

// Empty until the script windows and the profiler exist.
void RegisterFloatingWindowApi(lua_State*) {}
void UpdateScriptWindows(lua_State*) {}
void ReleaseScriptTextures(lua_State*) {}
void ShowProfiler() {}
void release_hidden_profiler_window() {}
