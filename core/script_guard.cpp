/*
 * Switches refusing on, then writes its single log line; the true result lets the && in
 * script_call_refused skip the very call that reached the bound.
 */
#include "core/script_guard.h"

#include "core/log.h"

bool script_guard_detail::refuse_past_the_bound() {
    refusing_nested_calls = true;
    log_message(nullptr,
                "ERROR: script calls nested %d deep through the host (a handler that runs its own command, a "
                "notifier that writes its own dataref?); the nested calls are skipped.\n",
                max_script_call_depth);
    return true;
}
