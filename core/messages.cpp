#include <cstdint>

#include "core/module.h"
#include "core/module_list.h"
#include "core/pending_reload.h"
#include "core/plugin.h"
#include "hostapi/datarefs.h"

namespace {
void on_airport_loaded() {
    // The events below are the reload's own when it ran: it has returned before they are sent.
    const reload_events_scope reload_events(g_aircraft_loaded && g_reload_on_flight_change && reload_for_new_flight());
    if (!g_aircraft_loaded) {
        dref_publish_to_browser();
        dref_warn_undefined();
        send_to_all_modules(&module::on_aircraft_load);
        g_aircraft_loaded = true;
    }
    send_to_all_modules(&module::on_flight_start);
}

void on_aircraft_unloaded() {
    if (g_aircraft_loaded) send_to_all_modules(&module::on_aircraft_unload);
    g_aircraft_loaded = false;
    drop_pending_reload();  // asked for the aircraft that is gone, also by its "aircraft_unload"
}
}  // namespace

void SKVPluginReceiveMessage(int from, int message, void* param) {
    if (from != SKV_HOST_PLUGIN_ID) return;
    switch (message) {
        case SKV_MSG_PLANE_CRASHED: send_to_all_modules(&module::on_flight_crash); break;
        case SKV_MSG_PLANE_LOADED:
            if (reinterpret_cast<intptr_t>(param) == 0) {  // the user's aircraft
                g_aircraft_loaded = false;
                drop_pending_reload();
            }
            break;
        case SKV_MSG_AIRPORT_LOADED: on_airport_loaded(); break;
        case SKV_MSG_PLANE_UNLOADED: on_aircraft_unloaded(); break;
        default: break;
    }
}
