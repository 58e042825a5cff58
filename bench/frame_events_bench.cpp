// One frame's events (before and after the flight model) for N modules whose do_callout
// does nothing, against the same Lua calls made with bare lua_pcall on the same states:
// per event setup_callback_var twice and do_callout once, each looked up by name.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

#include "bench_aircraft.h"
#include "bench_ratio.h"

namespace {

void BM_FrameEvents(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        flight_loop_before(0, 0, 0, nullptr);
        flight_loop_after(0, 0, 0, nullptr);
    }
}

void bare_call(lua_State* L, const char* global, const char* text) {
    lua_getfield(L, LUA_GLOBALSINDEX, global);
    lua_pushstring(L, text);
    lua_pcall(L, 1, 0, 0);
}

void bare_var(lua_State* L, const char* name, double value) {
    lua_getfield(L, LUA_GLOBALSINDEX, "setup_callback_var");
    lua_pushstring(L, name);
    lua_pushnumber(L, value);
    lua_pcall(L, 2, 0, 0);
}

// The calls an event makes: the two callback variables, then do_callout (each looked up
// by name, as the plug-in does).
void bare_event(lua_State* L, const char* event) {
    bare_var(L, "SIM_PERIOD", 1.0 / 60.0);
    bare_var(L, "IN_REPLAY", 0);
    bare_call(L, "do_callout", event);
}

void BM_FrameEventsBaseline(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(static_cast<int>(state.range(0))));
    std::vector<lua_State*> states;
    for (const auto& m : g_modules) states.push_back(m->state());
    for (auto _ : state) {
        for (lua_State* L : states) bare_event(L, "before_physics");
        for (lua_State* L : states) bare_event(L, "after_physics");
    }
}

// The callback variables as the plug-in takes them: two host reads per event.
void bare_event_reading_host(lua_State* L, const char* event) {
    bare_var(L, "SIM_PERIOD", SKVGetDataf(g_frame_period_ref));
    bare_var(L, "IN_REPLAY", SKVGetDatai(g_is_in_replay_ref) != 0 ? 1 : 0);
    bare_call(L, "do_callout", event);
}

// The baseline plus the host reads that the plug-in must make: the clock and, in each
// flight loop, replay and the frame period; then two per event. What the plug-in takes
// beyond this is its own.
void BM_FrameEventsBaselineHostReads(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(static_cast<int>(state.range(0))));
    std::vector<lua_State*> states;
    for (const auto& m : g_modules) states.push_back(m->state());
    SKVDataRef clock = SKVFindDataRef("sim/time/total_running_time_sec");
    for (auto _ : state) {
        benchmark::DoNotOptimize(SKVGetDataf(clock));
        if (SKVGetDatai(g_is_in_replay_ref) == 0 && SKVGetDataf(g_frame_period_ref) > 0.0f)
            for (lua_State* L : states) bare_event_reading_host(L, "before_physics");
        if (SKVGetDatai(g_is_in_replay_ref) == 0 && SKVGetDataf(g_frame_period_ref) > 0.0f)
            for (lua_State* L : states) bare_event_reading_host(L, "after_physics");
    }
}

[[maybe_unused]] const bool ratios_added = [] {
    for (const char* n : {"1", "10", "50"}) {
        const std::string modules = std::string(n) + (n[1] ? " modules" : " module");
        add_bench_ratio("frame events, " + modules, std::string("BM_FrameEvents/") + n,
                        std::string("BM_FrameEventsBaseline/") + n, 1.2);
        add_bench_ratio("  the same against baseline + host reads", std::string("BM_FrameEvents/") + n,
                        std::string("BM_FrameEventsBaselineHostReads/") + n, 1.2);
    }
    return true;
}();

}  // namespace

BENCHMARK(BM_FrameEventsBaseline)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_FrameEventsBaselineHostReads)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_FrameEvents)->Arg(1)->Arg(10)->Arg(50);
