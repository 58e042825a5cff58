// The cost of the profiler on a busy script: the same Lua workload in a module's state with
// sampling on (one line-level sample every millisecond of CPU time) against sampling off;
// and one sample callback on a stack of 20 levels, the most it counts, alone.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "bench_aircraft.h"
#include "bench_ratio.h"
#include "core/module.h"
#include "core/plugin.h"
#include "profiler/sampling.h"

namespace {

constexpr int workload_steps = 20000;
constexpr benchmark::IterationCount min_checked_iterations = 200;

// What a busy module does in a frame: calls, arithmetic, table reads and writes, a string.
constexpr const char* workload_lua = R"(
local gauges = {}
for i = 1, 64 do gauges[i] = {value = 0, scale = i / 64} end
local function smooth(g, target) g.value = g.value + (target - g.value) * 0.1 * g.scale return g.value end
local function needle(g, i) return math.sin(i * 0.01) * 90 + smooth(g, i % 100) end
function workload(n)
    local s = 0
    for i = 1, n do
        local g = gauges[i % 64 + 1]
        s = s + needle(g, i)
        if i % 1000 == 0 then s = s + #string.format("%.1f", s) end
    end
    return s
end
)";

void run_workload(benchmark::State& state, bool sampled) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    lua_State* L = bench_aircraft::first_state();
    module& m = *g_modules.front();
    if (const std::string error = bench_run_lua(L, workload_lua); !error.empty())
        return state.SkipWithError(error.c_str());
    if (sampled) start_profiling(m);
    for (auto _ : state) benchmark::DoNotOptimize(bench_call_loop(L, "workload", workload_steps));
    if (!sampled) return;
    stop_profiling(m);
    // Tens of milliseconds of work see samples; Google Benchmark's first, short runs may not.
    if (state.iterations() >= min_checked_iterations && m.samples.empty())
        state.SkipWithError("no sample was counted");
}

void BM_ProfilerWorkloadOff(benchmark::State& state) { run_workload(state, false); }
void BM_ProfilerWorkloadSampled(benchmark::State& state) { run_workload(state, true); }

constexpr int stack_levels = 25;  // deeper than the 20 that are counted

// deep(n) calls itself down to the innermost level, which runs the benchmark's loop from a
// C function: the 19 innermost Lua levels and the C function make the 20 levels dumped.
constexpr const char* deep_lua = R"(
function deep(n, state)
    if n > 1 then deep(n - 1, state) return end
    sample_loop(state)
end
)";

int sample_loop(lua_State* L) {
    auto& state = *static_cast<benchmark::State*>(lua_touserdata(L, 1));
    module* m = g_modules.front().get();
    for (auto _ : state) profile_sample_callback(m, L, 1, 'N');
    return 0;
}

void no_samples(void*, lua_State*, int, int) {}

void BM_ProfilerSampleCallback20Levels(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    lua_State* L = bench_aircraft::first_state();
    lua_register(L, "sample_loop", sample_loop);
    if (const std::string error = bench_run_lua(L, deep_lua); !error.empty()) return state.SkipWithError(error.c_str());
    // The engine keeps its stack-dump buffer with a started profiler; this one takes no
    // sample of its own.
    luaJIT_profile_start(L, "i1000000", no_samples, nullptr);
    lua_getglobal(L, "deep");
    lua_pushinteger(L, stack_levels);
    lua_pushlightuserdata(L, &state);
    const bool ran = lua_pcall(L, 2, 0, 0) == 0;
    luaJIT_profile_stop(L);
    if (!ran) return state.SkipWithError(lua_tostring(L, -1));
    int64_t levels = 0;
    for (const auto& [site, counts] : g_modules.front()->samples) levels += counts.inclusive;
    if (levels != 20 * static_cast<int64_t>(state.iterations())) state.SkipWithError("not 20 levels per sample");
}

[[maybe_unused]] const bool ratios_added =
    add_bench_ratio("Lua workload, sampling on vs off", "BM_ProfilerWorkloadSampled", "BM_ProfilerWorkloadOff",
                    1.05) &&
    add_bench_ratio("one sample callback, 20-level stack", "BM_ProfilerSampleCallback20Levels", "", 0);

}  // namespace

BENCHMARK(BM_ProfilerWorkloadOff);
BENCHMARK(BM_ProfilerWorkloadSampled);
BENCHMARK(BM_ProfilerSampleCallback20Levels);
