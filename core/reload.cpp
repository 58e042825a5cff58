#include "core/pending_reload.h"
#include "core/plugin.h"
#include "core/script_guard.h"

namespace {
bool g_reload_pending = false;
// Set while a reload runs: what its events ask for ("aircraft_unload", a new module's main
// chunk, "flight_start" of the replayed airport message) would only reload it again.
bool g_reloading = false;
// The reference value of the deferred request; null (command, menu) replays message 103.
void* g_pending_reference = nullptr;

void defer_reload(void* reference) {
    // A request that wants message 103 replayed keeps that wish.
    g_pending_reference = (g_reload_pending && !g_pending_reference) ? nullptr : reference;
    g_reload_pending = true;
}

// True when the reload ran there and then.
bool reload(void* reference) {
    // Refused at the time of the request, so a deferred one cannot start a chain of reloads:
    // asked for from "aircraft_load", or by the events and main chunks of a running reload.
    if (!g_aircraft_loaded || g_reloading) return false;
    if (script_code_running()) {
        // Asked for from inside script code (an event, a timer, a handler): the running state
        // and the registry entry in use must survive, so the next flight-loop call reloads.
        defer_reload(reference);
        return false;
    }
    // A request still waiting was made of the modules this reload replaces.
    drop_pending_reload();
    g_reloading = true;
    g_reload_on_flight_change = false;  // scripts that want it again ask anew when they run
    unload_all_modules();
    load_all_modules();
    if (!reference) SKVPluginReceiveMessage(SKV_HOST_PLUGIN_ID, SKV_MSG_AIRPORT_LOADED, nullptr);
    g_reloading = false;
    return true;
}
}  // namespace

int reload_command_handler(SKVCommandRef, int phase, void* reference) {
    if (phase == skvCommand_Begin) reload(reference);
    return 0;
}

bool reload_for_new_flight() { return reload(reinterpret_cast<void*>(1)); }

reload_events_scope::reload_events_scope(bool reloaded) : was_reloading_(g_reloading) {
    if (reloaded) g_reloading = true;
}

reload_events_scope::~reload_events_scope() { g_reloading = was_reloading_; }

void run_pending_reload() {
    if (!g_reload_pending) return;
    g_reload_pending = false;
    // Checked again: the aircraft may have gone since the script asked.
    reload_command_handler(g_reload_command, skvCommand_Begin, g_pending_reference);
}

void drop_pending_reload() {
    g_reload_pending = false;
    g_pending_reference = nullptr;
}
