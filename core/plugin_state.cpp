// The plug-in state that the entry points, the flight loops and the handlers share.
#include "core/module.h"
#include "core/plugin.h"

std::string g_plugin_dir;
std::vector<std::unique_ptr<module>> g_modules;
SKVDataRef g_is_in_replay_ref = nullptr;
SKVDataRef g_frame_period_ref = nullptr;
SKVFlightLoopID g_flight_loop_before = nullptr;
SKVFlightLoopID g_flight_loop_after = nullptr;
SKVMenuID g_menu_id = nullptr;
SKVCommandRef g_reload_command = nullptr;
bool g_aircraft_loaded = false;
bool g_reload_on_flight_change = false;
