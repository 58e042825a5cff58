/*
 * Removes every timer, command slot and dataref notifier whose callback record points at a given
 * Lua state. It walks each host list and compares the record's state pointer. Matching command
 * slots are emptied through the registry, which also unregisters their host handler.
 */
#include "hostapi/callback_purge.h"

#include "hostapi/commands.h"
#include "hostapi/datarefs.h"
#include "hostapi/lua_callback.h"
#include "hostapi/timers.h"

namespace {
// Only slots filled by these two bridges hold a lua_callback as ref, so the refs of other slots
// are never cast.
bool is_lua_command_fn(command_handler_fn fn) { return fn == lua_command_bridge || fn == lua_filter_bridge; }

bool belongs_to(void* record, lua_State* L) {
    return record != nullptr && static_cast<lua_callback*>(record)->L == L;
}

void drop_timers(lua_State* L) {
    // A timer's ref is read as a lua_callback only when it fires through callback_fire_timer.
    timer_remove_if([L](const timer_entry& e) { return e.fn == callback_fire_timer && belongs_to(e.ref, L); });
}

void drop_command_slots(lua_State* L) {
    for (command_entry* e = g_command_list; e; e = e->next) {
        for (command_slot slot : all_command_slots) {
            command_handler_fn fn = cmd_slot_fn(e, slot);
            if (fn && is_lua_command_fn(fn) && belongs_to(cmd_slot_ref(e, slot), L)) cmd_empty_slot(e, slot);
        }
    }
}

// Any notifier record a script passed, also one that never fires (a read-only dataref).
void drop_notifiers(lua_State* L) {
    for (dataref_entry* e = g_dataref_list; e; e = e->next) {
        if (!belongs_to(e->notify_ref, L)) continue;
        e->notify_fn = nullptr;
        e->notify_ref = nullptr;
    }
}
}  // namespace

void drop_callbacks_of_state(lua_State* L) {
    drop_timers(L);
    drop_command_slots(L);
    drop_notifiers(L);
}
