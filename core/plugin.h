// The plug-in spine: state the host's entry points share, and the operations behind them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skv/skv.h"

class module;

extern std::string g_plugin_dir;
// Owns the modules, and events go to them in this order. unload_all_modules moves the list out and
// empties it before closing any state, so host calls made during closing find no module.
extern std::vector<std::unique_ptr<module>> g_modules;
extern SKVDataRef g_is_in_replay_ref;
extern SKVDataRef g_frame_period_ref;
// Created and scheduled at start; destroyed and nulled at stop.
extern SKVFlightLoopID g_flight_loop_before;
extern SKVFlightLoopID g_flight_loop_after;
extern SKVMenuID g_menu_id;
extern SKVCommandRef g_reload_command;
// While false, every reload request is refused; unload_all_modules sends aircraft_unload only when
// it is set, then clears it.
extern bool g_aircraft_loaded;
// Cleared by each reload and by SKVPluginStop, so scripts that want it must ask again.
extern bool g_reload_on_flight_change;

SKV_EXTERN __attribute__((visibility("default"))) int SKVPluginStart(char* out_name, char* out_signature,
                                                                     char* out_description);
SKV_EXTERN __attribute__((visibility("default"))) int SKVPluginEnable(void);
SKV_EXTERN __attribute__((visibility("default"))) void SKVPluginDisable(void);
SKV_EXTERN __attribute__((visibility("default"))) void SKVPluginStop(void);
SKV_EXTERN __attribute__((visibility("default"))) void SKVPluginReceiveMessage(int from, int message,
                                                                               void* param);

float flight_loop_before(float since_last_call, float since_last_loop, int counter, void* ref);
float flight_loop_after(float since_last_call, float since_last_loop, int counter, void* ref);
void menu_handler(void* menu_ref, void* item_ref);
int reload_command_handler(SKVCommandRef command, int phase, void* ref);

void load_all_modules();
void unload_all_modules();
