#include <cstring>

#include "core/aircraft_menu.h"
#include "core/module.h"
#include "core/pending_reload.h"
#include "core/plugin.h"
#include "core/plugin_texts.h"
#include "core/window_hooks.h"
#include "hostapi/datarefs.h"

namespace {
SKVFlightLoopID create_flight_loop(int phase, SKVFlightLoop_f callback) {
    SKVCreateFlightLoop_t params{static_cast<int>(sizeof(SKVCreateFlightLoop_t)), phase, callback, nullptr};
    SKVFlightLoopID id = SKVCreateFlightLoop(&params);
    SKVScheduleFlightLoop(id, -1.0f, 0);  // first call at the next frame
    return id;
}

std::string own_plugin_dir() {
    char path[512] = {};
    SKVGetPluginInfo(SKVGetMyID(), nullptr, path, nullptr, nullptr);
    return plugin_dir_from_file(path, SKVGetDirectorySeparator());
}

void create_reload_command() {
    g_reload_command = SKVCreateCommand(reload_command_name, reload_command_description);
    if (g_reload_command) SKVRegisterCommandHandler(g_reload_command, reload_command_handler, 1, nullptr);
}
}  // namespace

int SKVPluginStart(char* out_name, char* out_signature, char* out_description) {
    std::strcpy(out_name, plugin_name);
    std::strcpy(out_signature, plugin_signature);
    std::strcpy(out_description, plugin_description);
    g_is_in_replay_ref = SKVFindDataRef("sim/time/is_in_replay");
    g_frame_period_ref = SKVFindDataRef("sim/operation/misc/frame_rate_period");
    g_flight_loop_before = create_flight_loop(skvFlightLoop_BeforeFlightModel, flight_loop_before);
    g_flight_loop_after = create_flight_loop(skvFlightLoop_AfterFlightModel, flight_loop_after);
    SKVEnableFeature("SKV_USE_NATIVE_PATHS", 1);  // host paths use the system's separators from here on
    g_plugin_dir = own_plugin_dir();
    add_aircraft_menu();
    load_all_modules();
    create_reload_command();
    return 1;
}

// Runs at every enable and Disable undoes nothing, so the step must be harmless to repeat.
int SKVPluginEnable(void) {
    dref_publish_to_browser();
    return 1;
}

void SKVPluginDisable(void) {}

void SKVPluginStop(void) {
    remove_aircraft_menu();
    unload_all_modules();
    close_profiler();  // its window's callbacks lead into this plug-in
    drop_pending_reload();  // no flight loop will come to run it, even one asked for while unloading
    SKVDestroyFlightLoop(g_flight_loop_before);
    SKVDestroyFlightLoop(g_flight_loop_after);
    g_flight_loop_before = nullptr;
    g_flight_loop_after = nullptr;
    g_reload_on_flight_change = false;  // a new start must not inherit a script's wish
}
