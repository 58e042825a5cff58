// RavloGetNumber on a host float dataref, per call from a Lua loop, against the same loop
// calling a C function that returns a constant.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "bench_aircraft.h"
#include "bench_ratio.h"

namespace {

constexpr int calls_per_loop = 1000;

int bench_constant(lua_State* L) {
    lua_pushnumber(L, 0.25);
    return 1;
}

// The host read alone, without a handle to check: what RavloGetNumber takes beyond this
// is the plug-in's own.
SKVDataRef g_bench_float = nullptr;
int bench_host_read(lua_State* L) {
    lua_pushnumber(L, SKVGetDataf(g_bench_float));
    return 1;
}

// Both loops pass the same handle and sum the results, so neither call can be dropped.
constexpr const char* read_loops = R"(
local h = RavloFindDataRef("bench/float")
local get, constant, host_read = RavloGetNumber, bench_constant, bench_host_read
function get_number_loop(n) local s = 0 for i = 1, n do s = s + get(h) end return s end
function constant_loop(n) local s = 0 for i = 1, n do s = s + constant(h) end return s end
function host_read_loop(n) local s = 0 for i = 1, n do s = s + host_read(h) end return s end
)";

void run_read_loop(benchmark::State& state, const char* loop) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    g_bench_float = skv_host::create_dataref("bench/float", skvType_Float, true);
    skv_host::write_number("bench/float", 0.25);
    lua_State* L = bench_aircraft::first_state();
    lua_register(L, "bench_constant", bench_constant);
    lua_register(L, "bench_host_read", bench_host_read);
    if (const std::string error = bench_run_lua(L, read_loops); !error.empty()) return state.SkipWithError(error.c_str());
    if (bench_call_loop(L, loop, 4) != 1.0) return state.SkipWithError("the loop does not read 0.25");
    for (auto _ : state) benchmark::DoNotOptimize(bench_call_loop(L, loop, calls_per_loop));
    state.counters["per_call"] = benchmark::Counter(calls_per_loop, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

void BM_GetNumber(benchmark::State& state) { run_read_loop(state, "get_number_loop"); }
void BM_GetNumberBaseline(benchmark::State& state) { run_read_loop(state, "constant_loop"); }
void BM_GetNumberHostRead(benchmark::State& state) { run_read_loop(state, "host_read_loop"); }

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("RavloGetNumber, 1000 calls from Lua", "BM_GetNumber", "BM_GetNumberBaseline", 1.6) &&
    add_bench_ratio("  against a C call making the host read", "BM_GetNumber", "BM_GetNumberHostRead", 0);

}  // namespace

BENCHMARK(BM_GetNumberBaseline);
BENCHMARK(BM_GetNumberHostRead);
BENCHMARK(BM_GetNumber);
