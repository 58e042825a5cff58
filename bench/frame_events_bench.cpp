// One frame's events (before and after the flight model) for N modules whose do_callout
// does nothing, against the same Lua calls made with bare lua_pcall on the same states:
// per event setup_callback_var twice and do_callout once, each read from the globals table.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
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

// A module's state with the names the calls use, interned once and kept on its stack: the
// baseline pays for no string hashing that the plug-in can avoid.
class bare_state {
public:
    // Stack places above the state's own values, in the order pushed.
    enum name : int { setup_callback_var = 1, do_callout, sim_period, in_replay, before_physics, after_physics };

    explicit bare_state(lua_State* L) : L(L), base_(lua_gettop(L)) {
        for (const char* text : {"setup_callback_var", "do_callout", "SIM_PERIOD", "IN_REPLAY", "before_physics",
                                 "after_physics"})
            lua_pushstring(L, text);
    }
    ~bare_state() { lua_settop(L, base_); }
    bare_state(const bare_state&) = delete;
    bare_state& operator=(const bare_state&) = delete;

    // The calls an event makes: the two callback variables, then do_callout.
    void event(name event_name, double period, double replay) const {
        set_var(sim_period, period);
        set_var(in_replay, replay);
        push_global(do_callout);
        push(event_name);
        lua_pcall(L, 1, 0, 0);
    }

    lua_State* const L;

private:
    int base_;

    void push(name n) const { lua_pushvalue(L, base_ + n); }
    void push_global(name n) const {
        push(n);
        lua_rawget(L, LUA_GLOBALSINDEX);
    }
    void set_var(name n, double value) const {
        push_global(setup_callback_var);
        push(n);
        lua_pushnumber(L, value);
        lua_pcall(L, 2, 0, 0);
    }
};

std::vector<std::unique_ptr<bare_state>> bare_states() {
    std::vector<std::unique_ptr<bare_state>> states;
    for (const auto& m : g_modules) states.push_back(std::make_unique<bare_state>(m->state()));
    return states;
}

void BM_FrameEventsBaseline(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(static_cast<int>(state.range(0))));
    const auto states = bare_states();
    for (auto _ : state) {
        for (const auto& s : states) s->event(bare_state::before_physics, 1.0 / 60.0, 0);
        for (const auto& s : states) s->event(bare_state::after_physics, 1.0 / 60.0, 0);
    }
}

// The baseline plus the host reads that the plug-in must make: the clock and, in each
// flight loop, replay and the frame period; then two per event. What the plug-in takes
// beyond this is its own.
void BM_FrameEventsBaselineHostReads(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(static_cast<int>(state.range(0))));
    const auto states = bare_states();
    SKVDataRef clock = SKVFindDataRef("sim/time/total_running_time_sec");
    auto host_event = [](const bare_state& s, bare_state::name event) {
        s.event(event, SKVGetDataf(g_frame_period_ref), SKVGetDatai(g_is_in_replay_ref) != 0 ? 1 : 0);
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(SKVGetDataf(clock));
        if (SKVGetDatai(g_is_in_replay_ref) == 0 && SKVGetDataf(g_frame_period_ref) > 0.0f)
            for (const auto& s : states) host_event(*s, bare_state::before_physics);
        if (SKVGetDatai(g_is_in_replay_ref) == 0 && SKVGetDataf(g_frame_period_ref) > 0.0f)
            for (const auto& s : states) host_event(*s, bare_state::after_physics);
    }
}

[[maybe_unused]] const bool ratios_added = [] {
    for (const char* n : {"1", "10", "50"}) {
        const std::string modules = std::string(n) + (n[1] ? " modules" : " module");
        add_bench_ratio("frame events, " + modules, std::string("BM_FrameEvents/") + n,
                        std::string("BM_FrameEventsBaseline/") + n, n[1] ? 1.1 : 1.2);
        add_bench_ratio("  against the bare calls + host reads", std::string("BM_FrameEvents/") + n,
                        std::string("BM_FrameEventsBaselineHostReads/") + n, 0);
    }
    return true;
}();

}  // namespace

BENCHMARK(BM_FrameEventsBaseline)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_FrameEventsBaselineHostReads)->Arg(1)->Arg(10)->Arg(50);
BENCHMARK(BM_FrameEvents)->Arg(1)->Arg(10)->Arg(50);
