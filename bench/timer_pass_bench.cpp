// One timer pass over 10,000 due timers whose functions do nothing, against 10,000 bare
// lua_pcall calls of the same function on the same state.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include "bench_aircraft.h"
#include "bench_ratio.h"
#include "hostapi/timers.h"

namespace {

constexpr int timer_count = 10000;

// A period of 0 keeps every timer due at every pass; each RavloCreateTimer call makes a
// timer of its own even for the same function.
constexpr const char* timers_module = R"(
local function nothing() end
bench_nothing = nothing
for i = 1, 10000 do RavloRunTimer(RavloCreateTimer(nothing), 0, 0) end
)";

int count_due_timers() {
    int due = 0;
    for (const timer_entry* e = g_timer_list; e; e = e->next) due += e->next_fire == 0 && e->period == 0;
    return due;
}

void BM_TimerPass(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1, timers_module));
    if (count_due_timers() != timer_count) return state.SkipWithError("the timers are not all due");
    for (auto _ : state) timer_fire_due(timer_clock());
    if (count_due_timers() != timer_count) state.SkipWithError("a pass changed the timers");
}

void BM_TimerPassBaseline(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1, timers_module));
    lua_State* L = bench_aircraft::first_state();
    lua_getglobal(L, "bench_nothing");
    const int fn = lua_gettop(L);
    for (auto _ : state) {
        for (int i = 0; i < timer_count; ++i) {
            lua_pushvalue(L, fn);
            lua_pcall(L, 0, 0, 0);
        }
    }
    lua_settop(L, fn - 1);
}

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("timer pass, 10000 due timers", "BM_TimerPass", "BM_TimerPassBaseline", 2.0);

}  // namespace

BENCHMARK(BM_TimerPassBaseline);
BENCHMARK(BM_TimerPass);
