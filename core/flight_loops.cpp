/*
 * Two flight-loop callbacks, one before and one after physics: each first runs any pending reload,
 * then reads the frame period and replay state once through frame_values_scope and sends every
 * module its event; before physics also fires due timers.
 */
#include "core/lua_call.h"
#include "core/module.h"
#include "core/module_list.h"
#include "core/pending_reload.h"
#include "core/plugin.h"
#include "core/window_hooks.h"
#include "hostapi/timers.h"

namespace {
constexpr float next_frame = -1.0f;
}  // namespace

float flight_loop_before(float, float, int, void*) {
    run_pending_reload();  // outside any script call
    timer_fire_due(timer_clock());  // also in replay and when paused
    const frame_values_scope frame;
    // In replay nothing goes out before physics; after it, on_after_replay takes
    // on_after_physics's place.
    if (frame.in_replay()) return next_frame;
    if (frame.frame_period() > 0.0f) send_to_all_modules(&module::on_before_physics);
    return next_frame;
}

float flight_loop_after(float, float, int, void*) {
    run_pending_reload();
    {
        const frame_values_scope frame;
        if (!frame.in_replay()) {
            if (frame.frame_period() > 0.0f) send_to_all_modules(&module::on_after_physics);
        } else {
            send_to_all_modules(&module::on_after_replay);
        }
    }
    release_hidden_profiler_window();
    return next_frame;
}
