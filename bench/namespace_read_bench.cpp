// A cached namespace_read_native read of a number dataref, through a namespace table whose
// __index is namespace_read_native, against a Lua-to-C call that returns a constant and
// gets what __index gets (the table and the name). RavloGetNumber on the same dataref is
// shown for information.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "bench_aircraft.h"
#include "bench_ratio.h"

namespace {

constexpr int reads_per_loop = 1000;

int bench_constant(lua_State* L) {
    lua_pushnumber(L, 0.25);
    return 1;
}

// The first lookup of ns.alt runs __get once and caches the dataref; from then on the
// lookup reads the dataref directly. get_calls shows that __get is not run again.
constexpr const char* namespace_loops = R"(
local h = RavloFindDataRef("bench/float")
local get, constant = RavloGetNumber, bench_constant
get_calls = 0
local accessor = {dref = h, __get = function(self) get_calls = get_calls + 1 return get(self.dref) end}
local ns = setmetatable({values = {}, functions = {alt = accessor}}, {__index = namespace_read_native})
local first = ns.alt
function namespace_loop(n) local s = 0 for i = 1, n do s = s + ns.alt end return s end
function constant_loop(n) local s = 0 for i = 1, n do s = s + constant(ns, "alt") end return s end
function get_number_loop(n) local s = 0 for i = 1, n do s = s + get(h) end return s end
)";

void run_namespace_loop(benchmark::State& state, const char* loop) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    skv_host::create_dataref("bench/float", skvType_Float, true);
    skv_host::write_number("bench/float", 0.25);
    lua_State* L = bench_aircraft::first_state();
    lua_register(L, "bench_constant", bench_constant);
    if (const std::string error = bench_run_lua(L, namespace_loops); !error.empty())
        return state.SkipWithError(error.c_str());
    if (bench_call_loop(L, loop, 4) != 1.0) return state.SkipWithError("the loop does not read 0.25");
    for (auto _ : state) benchmark::DoNotOptimize(bench_call_loop(L, loop, reads_per_loop));
    lua_getglobal(L, "get_calls");
    if (lua_tonumber(L, -1) != 1) state.SkipWithError("the read was not served from the cache");
    lua_pop(L, 1);
    state.counters["per_read"] = benchmark::Counter(reads_per_loop, benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

void BM_NamespaceReadCached(benchmark::State& state) { run_namespace_loop(state, "namespace_loop"); }
void BM_NamespaceReadBaseline(benchmark::State& state) { run_namespace_loop(state, "constant_loop"); }
void BM_NamespaceGetNumber(benchmark::State& state) { run_namespace_loop(state, "get_number_loop"); }

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("cached namespace read, 1000 reads from Lua", "BM_NamespaceReadCached", "BM_NamespaceReadBaseline",
                    3.0) &&
    add_bench_ratio("  against RavloGetNumber", "BM_NamespaceReadCached", "BM_NamespaceGetNumber", 0);

}  // namespace

BENCHMARK(BM_NamespaceReadBaseline);
BENCHMARK(BM_NamespaceGetNumber);
BENCHMARK(BM_NamespaceReadCached);
