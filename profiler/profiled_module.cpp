// The profiler's side of the modules' life: a module that goes is never touched again, and
// sampling follows the selected index to the new modules of a reload.
#include "core/window_hooks.h"
#include "profiler/profiler_settings.h"
#include "profiler/profiler_ui.h"
#include "profiler/sampling.h"

// A freed module's address may come back for a new module: forgetting the old one keeps
// the new one from passing for it, so the change of module is seen and sampling moves.
void release_profiled_module(module* going) {
    if (going != s_profiled_module) return;
    if (s_profiler_running) stop_profiling(*going);
    s_profiled_module = nullptr;
}

void profiler_modules_loaded() { follow_profiler_settings(profiler_selected_module()); }
