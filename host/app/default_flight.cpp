/*
 * Sends the messages in a fixed order around the frame loop; with zero or negative frames the loop
 * runs no frame, yet the unload message is still sent and the plug-ins still stop.
 */
#include "default_flight.h"

#include "skv/host.h"

namespace skyvard {

void fly_default(int frames) {
    skv_host::send_message(SKV_MSG_PLANE_LOADED, nullptr);
    skv_host::send_message(SKV_MSG_AIRPORT_LOADED, nullptr);
    for (int i = 0; i < frames; ++i) skv_host::run_frame();
    skv_host::send_message(SKV_MSG_PLANE_UNLOADED, nullptr);
    skv_host::stop_plugins();
}

}  // namespace skyvard
