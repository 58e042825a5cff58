#include "hostapi/timers.h"

#include <memory>

#include "core/log.h"
#include "core/ptr_userdata.h"
#include "hostapi/lua_callback.h"
#include "hostapi/script_args.h"
#include "hostapi/timer_index.h"
#include "skv/skv.h"

timer_entry* g_timer_list = nullptr;

namespace {

// -1 is a marker, never a time: it is compared for equality only.
constexpr double not_scheduled = -1;
constexpr double fires_once = -1;

timer_entry* timer_arg(lua_State* L) { return arg_handle<timer_entry>(L, 1, "expected timer"); }

}  // namespace

timer_entry* timer_create(lua_State* L, timer_fn fn, void* ref) {
    if (timer_index_find(fn, ref) != nullptr) {
        log_message(L, "ERROR: timer already exists.");
        return nullptr;
    }
    auto entry = std::make_unique<timer_entry>();
    entry->fn = fn;
    entry->ref = ref;
    timer_index_insert(entry.get());  // first, so a failure leaves the list as it was
    entry->next = g_timer_list;
    g_timer_list = entry.get();
    return entry.release();
}

void timer_run(timer_entry* entry, double delay, double period) {
    entry->period = period;
    entry->next_fire = delay == not_scheduled ? not_scheduled : timer_clock() + delay;
}

bool timer_is_scheduled(const timer_entry* entry) {
    return entry != nullptr && entry->next_fire != not_scheduled;
}

double timer_remaining(const timer_entry* entry) {
    if (entry == nullptr || entry->next_fire < 0) return -1;
    return entry->next_fire - timer_clock();
}

void timer_fire_due(double now) {
    for (timer_entry* e = g_timer_list; e != nullptr; e = e->next) {
        if (e->next_fire == not_scheduled || e->next_fire > now) continue;
        e->fn(e->ref);
        // The callback may have run, stopped or re-timed its own timer: read it afresh.
        // One it stopped stays stopped; adding a period to the marker would revive it.
        if (e->period == fires_once || e->next_fire == not_scheduled) {
            e->next_fire = not_scheduled;
        } else {
            e->next_fire += e->period;  // from the due time, so the period does not drift
        }
    }
}

double timer_clock() {
    // Looked up once; a function-local static is initialised exactly once, also under
    // concurrent first use.
    static const SKVDataRef timer_clock_ref = SKVFindDataRef("sim/time/total_running_time_sec");
    return SKVGetDataf(timer_clock_ref);
}

void timer_cleanup_all() {
    while (g_timer_list != nullptr) {
        timer_entry* head = g_timer_list;
        g_timer_list = head->next;
        timer_index_erase(head);
        delete head;
    }
}

void timer_remove_if(bool (*pick)(const timer_entry& entry, void* context), void* context) {
    timer_entry** link = &g_timer_list;
    while (timer_entry* e = *link) {
        if (!pick(*e, context)) {
            link = &e->next;
            continue;
        }
        *link = e->next;
        timer_index_erase(e);
        delete e;
    }
}

int RavloCreateTimer(lua_State* L) {
    lua_callback* cb = callback_make_optional(L, -1);
    if (cb == nullptr) return 0;
    push_ptr_userdata(L, timer_create(L, callback_fire_timer, cb));
    return 1;
}

int RavloRunTimer(lua_State* L) {
    timer_entry* entry = timer_arg(L);
    if (entry == nullptr) return 0;
    const double period = arg_number(L, -1);
    const double delay = arg_number(L, -2);
    timer_run(entry, delay, period);
    return 0;
}

int RavloIsTimerScheduled(lua_State* L) {
    lua_pushboolean(L, timer_is_scheduled(timer_arg(L)));
    return 1;
}

int RavloGetTimerRemaining(lua_State* L) {
    const timer_entry* entry = timer_arg(L);
    lua_pushnumber(L, entry != nullptr ? timer_remaining(entry) : -1);
    return 1;
}
