// Sampling one module's Lua code with the engine's profiler: for every call site on the
// sampled stacks, how many samples saw it anywhere on the stack (inclusive) and how many
// saw it innermost (self). The counts live in the module's `samples`.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "core/module.h"

// Both log their line first, then tell the engine. A module without a state is never
// profiled: nothing happens, nothing is logged.
void start_profiling(module& m);
void stop_profiling(module& m);

// The engine's callback; `data` is the module. Runs on the thread that runs the module's
// Lua code, between two of its instructions.
void profile_sample_callback(void* data, lua_State* L, int samples, int vmstate);

// Counts one stack dump: levels separated by ';', outermost first. Each level gains the
// samples in `inclusive` (once per level it stands at), the last one in `self` as well.
void count_stack_sample(std::map<std::string, sample_counts>& counts, std::string_view stack, int samples);
