#include "core/state_slots.h"

#include <iterator>

#include "core/global_lookup.h"
#include "core/lua_call.h"

namespace {
struct named_slot {
    state_slot slot;
    const char* name;
};

constexpr named_slot slot_names[] = {
    {slot_name_module_ptr, "__module_ptr"},
    {slot_name_run_module_in_namespace, "run_module_in_namespace"},
    {slot_name_do_callout, "do_callout"},
    {slot_name_setup_callback_var, "setup_callback_var"},
    {slot_name_sim_period, "SIM_PERIOD"},
    {slot_name_in_replay, "IN_REPLAY"},
    {slot_name_aircraft_load, "aircraft_load"},
    {slot_name_aircraft_unload, "aircraft_unload"},
    {slot_name_flight_start, "flight_start"},
    {slot_name_flight_crash, "flight_crash"},
    {slot_name_before_physics, "before_physics"},
    {slot_name_after_physics, "after_physics"},
    {slot_name_after_replay, "after_replay"},
    {slot_name_values, "values"},
    {slot_name_functions, "functions"},
    {slot_name_parent, "parent"},
    {slot_name_get, "__get"},
    {slot_name_dref, "dref"},
};
static_assert(std::size(slot_names) == slot_read_cache - slot_name_module_ptr);
}  // namespace

// The module's value is a plain 8-byte userdata without a metatable: scripts see it as
// __module_ptr and cannot forge another that is raw-equal to this one.
void fill_state_slots(lua_State* L, module* owner) {
    *static_cast<module**>(lua_newuserdata(L, sizeof(module*))) = owner;
    lua_rawseti(L, LUA_REGISTRYINDEX, slot_module);
    lua_pushcfunction(L, traceback_handler);
    lua_rawseti(L, LUA_REGISTRYINDEX, slot_traceback_handler);
    lua_pushcfunction(L, read_global);
    lua_rawseti(L, LUA_REGISTRYINDEX, slot_global_reader);
    for (const named_slot& each : slot_names) {
        lua_pushstring(L, each.name);
        lua_rawseti(L, LUA_REGISTRYINDEX, each.slot);
    }
    lua_pushboolean(L, 0);  // holds the place, so later registry references come after it
    lua_rawseti(L, LUA_REGISTRYINDEX, slot_read_cache);
}

// Checked as well as read: a script with the debug library can reach the registry, and must
// not get anything else taken for a module.
module* module_of_state(lua_State* L) {
    push_slot(L, slot_module);
    module* found = nullptr;
    if (lua_type(L, -1) == LUA_TUSERDATA && lua_objlen(L, -1) == sizeof(module*)) {
        if (lua_getmetatable(L, -1))
            lua_pop(L, 1);  // a handle of some kind, not the module's value
        else
            found = *static_cast<module**>(lua_touserdata(L, -1));
    }
    lua_pop(L, 1);
    return found;
}
