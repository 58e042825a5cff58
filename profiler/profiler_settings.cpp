/*
 * Defines the profiler's settings and their starting values, which the reset writes back one by
 * one: module index 0, Line mode, nothing sampled.
 */
#include "profiler/profiler_settings.h"

int s_profiled_index = 0;
bool s_run_profiler = false;
bool s_profiler_running = false;
module* s_profiled_module = nullptr;
int s_profiler_mode = 1;
bool s_show_percent = false;

const profiler_mode profiler_modes[2] = {{"Function", 0}, {"Line", 1}};

void reset_profiler_settings() {
    s_profiled_index = 0;
    s_run_profiler = false;
    s_profiler_running = false;
    s_profiled_module = nullptr;
    s_profiler_mode = 1;
    s_show_percent = false;
}
