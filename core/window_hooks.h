// Calls into the script windows and the profiler, which fill them in, and the profiler
// window that the core holds.
#pragma once

#include <memory>

#include <lua.hpp>

class module;

namespace flwnd {
class ImGUIWindow;
}

void RegisterFloatingWindowApi(lua_State* L);
// Gives the state's closed windows their close callbacks and releases them.
void UpdateScriptWindows(lua_State* L);
// Releases all of the state's windows, without callbacks, and its image textures.
void ReleaseScriptTextures(lua_State* L);

// The profiler window while it is open; ShowProfiler makes it.
extern std::shared_ptr<flwnd::ImGUIWindow> g_profiler_window;
void ShowProfiler();
// Once the profiler window is no longer visible: its close notification, then its release.
void release_hidden_profiler_window();
// A module is going: sampling it stops while its state is still open, and the profiler
// forgets it, so nothing ever takes a later module at the same address for it.
void release_profiled_module(module* going);
// The modules were loaded anew: sampling that was on moves to the module at the selected
// index, also while the profiler window is closed.
void profiler_modules_loaded();
// The plug-in stops: the profiler window goes, and the settings start afresh.
void close_profiler();
// Before any script runs: a script's own jit.profile goes through the profiler, which keeps
// errors of its callback from ending the host and knows when the engine profiles.
void guard_script_profiler(lua_State* L);
// The module's state is about to close, which stops the engine's profiler if it profiles it.
void profiled_state_closing(const module* closing);
