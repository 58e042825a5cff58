// Calls into the script windows and the profiler; the windows subsystem fills them in.
// The profiler window (g_profiler_window) joins the plug-in state together with them.
#pragma once

#include <lua.hpp>

void RegisterFloatingWindowApi(lua_State* L);
// Gives the state's closed windows their close callbacks and releases them.
void UpdateScriptWindows(lua_State* L);
// Releases all of the state's windows, without callbacks, and its image textures.
void ReleaseScriptTextures(lua_State* L);
void ShowProfiler();
// Once the profiler window is no longer visible: its close notification, then its release.
void release_hidden_profiler_window();
