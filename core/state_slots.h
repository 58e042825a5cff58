// Values the core reads on every event, kept at fixed slots of each state's registry: reading
// one is a single array read, with no name to hash and nothing to allocate (an allocation can
// run a script's finalizer outside any protected call).
#pragma once

#include <lua.hpp>

enum state_slot : int {
    slot_module = 1,         // the __module_ptr userdata as the module made it
    slot_traceback_handler,  // the traceback handler, ready to push
    slot_global_reader,      // read_global, for globals tables with metatables
    slot_name_module_ptr,
    slot_name_run_module_in_namespace,
    slot_name_do_callout,
    slot_name_setup_callback_var,
    slot_name_sim_period,
    slot_name_in_replay,
    slot_name_aircraft_load,
    slot_name_aircraft_unload,
    slot_name_flight_start,
    slot_name_flight_crash,
    slot_name_before_physics,
    slot_name_after_physics,
    slot_name_after_replay,
    slot_name_values,  // the fields of namespaces that namespace_read_native reads
    slot_name_functions,
    slot_name_parent,
    slot_name_get,
    slot_name_dref,
    slot_read_cache,  // namespace_read_native's mappings, made on first use
    slot_end
};

class module;

// Fills the slots of a fresh state; must run before anything takes a registry reference.
void fill_state_slots(lua_State* L, module* owner);

inline void push_slot(lua_State* L, state_slot slot) { lua_rawgeti(L, LUA_REGISTRYINDEX, slot); }

// The module the state was built for (L may be one of its coroutines), or null. Never raises.
module* module_of_state(lua_State* L);
