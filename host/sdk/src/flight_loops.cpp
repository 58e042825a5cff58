// Flight loops and frames. A frame advances the clock, continues the held commands, then
// runs the due loops of phase 0 and then those of phase 1, each in creation order, and
// last draws the screen when it is open.
#include <algorithm>
#include <cmath>

#include "host_state.h"

namespace skv_host::detail {

namespace {

// Intervals in seconds that should land on a frame boundary may miss it by rounding.
constexpr double k_time_slack = 1e-6;

double clock_now() { return state().running_time->number; }

flight_loop_rec* find_loop(SKVFlightLoopID id) {
    auto& loops = state().loops;
    auto it = loops.find(reinterpret_cast<std::intptr_t>(id));
    return it == loops.end() ? nullptr : it->second.get();
}

// -N: N frames on; positive: seconds on; 0: not scheduled. Counted from now or from the
// loop's last call.
void schedule(flight_loop_rec& loop, float interval, bool relative_to_now) {
    loop.scheduled = interval != 0.0f;
    if (!loop.scheduled) return;
    loop.by_frames = interval < 0.0f;
    if (loop.by_frames) {
        const long frames = std::max(1L, std::lround(-interval));
        loop.due_frame = (relative_to_now ? state().frame : loop.last_call_frame) + frames;
    } else {
        loop.due_time = (relative_to_now ? clock_now() : loop.last_call_time) + interval;
    }
}

bool is_due(const flight_loop_rec& loop) {
    if (!loop.scheduled) return false;
    if (loop.by_frames) return state().frame >= loop.due_frame;
    return clock_now() + k_time_slack >= loop.due_time;
}

// The loop may be destroyed or rescheduled by its own callback, so it is looked up again
// after the call.
void run_loop(std::intptr_t id, float period) {
    flight_loop_rec* loop = find_loop(reinterpret_cast<SKVFlightLoopID>(id));
    if (loop == nullptr || !is_due(*loop)) return;
    const double now = clock_now();
    const float since_last_call = static_cast<float>(now - loop->last_call_time);
    loop->last_call_time = now;
    loop->last_call_frame = state().frame;
    const flight_loop_rec call = *loop;
    float next = 0.0f;
    {
        plugin_scope scope(call.owner);
        next = call.callback(since_last_call, period, static_cast<int>(state().frame), call.ref);
    }
    loop = find_loop(reinterpret_cast<SKVFlightLoopID>(id));
    if (loop != nullptr) schedule(*loop, next, true);
}

void run_phase(int phase, float period) {
    std::vector<std::intptr_t> ids;
    for (const auto& [id, loop] : state().loops) {
        if (loop->phase == phase) ids.push_back(id);
    }
    for (std::intptr_t id : ids) run_loop(id, period);
}

}  // namespace

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API SKVFlightLoopID SKVCreateFlightLoop(SKVCreateFlightLoop_t* params) {
    if (params == nullptr || params->struct_size != static_cast<int>(sizeof(SKVCreateFlightLoop_t)) ||
        params->callback == nullptr) {
        return nullptr;
    }
    if (params->phase != skvFlightLoop_BeforeFlightModel && params->phase != skvFlightLoop_AfterFlightModel) {
        return nullptr;
    }
    host_state& s = state();
    auto loop = std::make_unique<flight_loop_rec>();
    loop->phase = params->phase;
    loop->callback = params->callback;
    loop->ref = params->ref;
    loop->owner = s.current;
    loop->last_call_frame = s.frame;
    loop->last_call_time = clock_now();
    const std::intptr_t id = s.next_loop_id++;
    s.loops[id] = std::move(loop);
    return reinterpret_cast<SKVFlightLoopID>(id);
}

SKV_API void SKVDestroyFlightLoop(SKVFlightLoopID id) {
    state().loops.erase(reinterpret_cast<std::intptr_t>(id));
}

SKV_API void SKVScheduleFlightLoop(SKVFlightLoopID id, float interval, int relative_to_now) {
    if (flight_loop_rec* loop = find_loop(id)) schedule(*loop, interval, relative_to_now != 0);
}

SKV_API float SKVGetElapsedTime(void) { return static_cast<float>(clock_now()); }

namespace skv_host {

void set_frame_period(float seconds) { detail::state().frame_period->number = seconds; }

void set_replay(bool on) { detail::state().replay->number = on ? 1.0 : 0.0; }

double now() { return clock_now(); }

void run_frame() {
    host_state& s = detail::state();
    const float period = static_cast<float>(s.frame_period->number);
    s.frame += 1;
    s.running_time->number += period;
    s.network_time->number += period;
    detail::continue_held_commands();
    run_phase(skvFlightLoop_BeforeFlightModel, period);
    run_phase(skvFlightLoop_AfterFlightModel, period);
    if (s.screen_open) draw_frame();
}

}  // namespace skv_host
