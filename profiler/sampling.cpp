#include "profiler/sampling.h"

#include <lua.hpp>  // with luajit.h, in C linkage

#include "core/log.h"
#include "profiler/profiling_signal.h"

namespace {
// Line-level samples, one every millisecond.
constexpr const char* profile_mode = "li1";
// Function name and chunk:line per level, ';' between levels and none after the last; the
// negative depth asks for the 20 innermost levels, outermost first.
constexpr const char* stack_format = "flZ;";
constexpr int stack_depth = -20;
}  // namespace

void start_profiling(module& m) {
    lua_State* L = m.state();
    if (!L) return;
    log_message(L, "Lua profiler started in %s\n", m.name().c_str());
    ignore_late_profiling_signals();
    luaJIT_profile_start(L, profile_mode, profile_sample_callback, &m);
    profiling_started(&m);
}

void stop_profiling(module& m) {
    lua_State* L = m.state();
    if (!L) return;
    log_message(L, "Lua profiler stopped in %s\n", m.name().c_str());
    profiling_stopping(&m);
    luaJIT_profile_stop(L);
}

void count_stack_sample(std::map<std::string, sample_counts>& counts, std::string_view stack, int samples) {
    sample_counts* innermost = nullptr;
    std::string level;
    for (size_t start = 0; start <= stack.size();) {
        size_t end = stack.find(';', start);
        if (end == std::string_view::npos) end = stack.size();
        if (end > start) {
            level.assign(stack.substr(start, end - start));
            innermost = &counts[level];
            innermost->inclusive += samples;
        }
        start = end + 1;
    }
    if (innermost) innermost->self += samples;
}

// Samples taken while the engine ran C code say nothing about the module's Lua code.
void profile_sample_callback(void* data, lua_State* L, int samples, int vmstate) {
    if (vmstate == 'C') return;
    size_t length = 0;
    const char* dump = luaJIT_profile_dumpstack(L, stack_format, stack_depth, &length);
    if (!dump) return;
    try {
        const std::string stack(dump, length);
        count_stack_sample(static_cast<module*>(data)->samples, stack, samples);
    } catch (...) {
        // Out of memory: the sample is lost; nothing may unwind into the engine.
    }
}
