// The profiler's settings: one value each for the whole plug-in. They outlive the profiler
// window, so a window opened again shows the same choices, and sampling goes on while it is
// closed.
#pragma once

class module;

extern int s_profiled_index;          // index into g_modules of the selected module
extern bool s_run_profiler;           // the "Run Profiler" checkbox
extern bool s_profiler_running;       // whether sampling was last switched on
extern module* s_profiled_module;     // the module the settings last applied to; compared, never followed
extern int s_profiler_mode;           // the value of the chosen Mode row
extern bool s_show_percent;           // the "Show as %" checkbox

struct profiler_mode {
    const char* text;
    int value;
};
// The rows of the Mode list, in order.
extern const profiler_mode profiler_modes[2];

// Back to the values of a freshly loaded plug-in.
void reset_profiler_settings();
