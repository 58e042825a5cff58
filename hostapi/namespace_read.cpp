// The lookup of a name in a script namespace: own values first, then names already known to be
// backed by a number or string dataref, then accessors, then the enclosing namespace.
#include "hostapi/namespace_read.h"

#include "core/module.h"
#include "core/plugin.h"
#include "core/ptr_userdata.h"
#include "core/state_slots.h"
#include "hostapi/datarefs.h"

namespace {

constexpr int ns_table = 1;
constexpr int ns_key = 2;

// Pushes t[field] of the table at idx, raw: a namespace's own __index must not run for it.
// The field names are interned in the state, so no name is hashed per lookup.
void push_raw_field(lua_State* L, int idx, state_slot field) {
    const int table = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
    push_slot(L, field);
    lua_rawget(L, table);
}

// Pushes the namespace's table field, raising when it is not a table.
void push_table_field(lua_State* L, state_slot field, const char* missing_message) {
    push_raw_field(L, ns_table, field);
    if (!lua_istable(L, -1)) luaL_error(L, "%s", missing_message);
}

bool readable_directly(const dataref_entry* entry) {
    const int type = dref_get_type(entry);
    return type == 1 || type == 3;
}

// The entry of a dataref handle that can be read directly: a number or a string.
dataref_entry* cacheable_entry(lua_State* L, int idx) {
    if (!has_kind(L, idx, &handle_kind<dataref_entry>::tag)) return nullptr;
    auto* entry = static_cast<dataref_entry*>(static_cast<handle_block*>(lua_touserdata(L, idx))->address);
    return entry && readable_directly(entry) ? entry : nullptr;
}

void push_entry_value(lua_State* L, const dataref_entry* entry) {
    if (dref_get_type(entry) == 1)
        lua_pushnumber(L, dref_get_number(entry));
    else
        lua_pushstring(L, dref_get_string(entry).c_str());
}

// The read cache of a state: a table in its registry from key text to the entry (a light
// userdata). Coroutines share their state's registry, and so its mappings; the table goes
// with the state, so no mapping outlives it.
bool push_read_cache(lua_State* L, bool make) {
    push_slot(L, slot_read_cache);
    if (lua_istable(L, -1) || !make) return lua_istable(L, -1);
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, LUA_REGISTRYINDEX, slot_read_cache);
    return true;
}

// Each step below pushes the value it finds and gives true, or leaves the stack as it was.
bool push_own_value(lua_State* L) {
    push_table_field(L, slot_name_values, "namespace has no values table");
    lua_pushvalue(L, ns_key);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return true;  // false is a value too
    lua_pop(L, 2);
    return false;
}

bool push_cached_value(lua_State* L, bool key_has_text) {
    if (!key_has_text) return false;
    const bool found = push_read_cache(L, false) && (lua_pushvalue(L, ns_key), lua_rawget(L, -2), true);
    const auto* entry = found ? static_cast<const dataref_entry*>(lua_touserdata(L, -1)) : nullptr;
    lua_pop(L, found ? 2 : 1);
    // A module may since have created the name as an array over another plug-in's orphan.
    if (!entry || !readable_directly(entry)) return false;
    push_entry_value(L, entry);
    return true;
}

// Added once, never replaced.
void remember(lua_State* L, dataref_entry* entry) {
    push_read_cache(L, true);
    lua_pushvalue(L, ns_key);
    lua_rawget(L, -2);
    const bool known = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!known) {
        lua_pushvalue(L, ns_key);
        lua_pushlightuserdata(L, entry);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

// Remembers a number or string dataref behind the accessor, then runs its __get unprotected:
// an error there belongs to the script that looked the name up.
bool push_accessor_value(lua_State* L, bool key_has_text) {
    push_table_field(L, slot_name_functions, "namespace has no functions table");
    lua_pushvalue(L, ns_key);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 2);
        return false;
    }
    if (!lua_istable(L, -1))
        luaL_error(L, "namespace accessor of '%s' is not a table", key_has_text ? lua_tostring(L, ns_key) : "?");
    const int accessor = lua_gettop(L);
    push_raw_field(L, accessor, slot_name_get);
    push_raw_field(L, accessor, slot_name_dref);
    dataref_entry* entry = cacheable_entry(L, -1);
    lua_pop(L, 1);
    if (entry && key_has_text) remember(L, entry);
    lua_pushvalue(L, accessor);
    lua_call(L, 1, 1);
    return true;
}

// Each parent lookup runs this lookup again through the parent's metatable, in C: a namespace
// that is its own parent, or a very long chain, would otherwise overflow the native stack.
constexpr int max_parent_depth = 64;
int g_parent_depth = 0;

// Counts the parents being looked into; the count also drops when an error unwinds past it.
class parent_depth_scope {
public:
    parent_depth_scope() { ++g_parent_depth; }
    ~parent_depth_scope() { --g_parent_depth; }
    parent_depth_scope(const parent_depth_scope&) = delete;
    parent_depth_scope& operator=(const parent_depth_scope&) = delete;
};

// The enclosing namespace decides, through normal indexing; no parent gives nil.
void push_parent_value(lua_State* L) {
    push_raw_field(L, ns_table, slot_name_parent);
    if (lua_isnil(L, -1)) return;
    if (g_parent_depth >= max_parent_depth)
        luaL_error(L, "namespace parents nested more than %d deep (a namespace that is its own parent?)",
                   max_parent_depth);
    parent_depth_scope deeper;
    lua_pushvalue(L, ns_key);
    lua_gettable(L, -2);
}

}  // namespace

// The entries are about to go: no state may answer from them any more.
void namespace_cache_clear() {
    for (const auto& each : g_modules) {
        if (lua_State* L = each->state()) {
            lua_pushnil(L);
            lua_rawseti(L, LUA_REGISTRYINDEX, slot_read_cache);
        }
    }
}

int namespace_read_native(lua_State* L) {
    luaL_checktype(L, ns_table, LUA_TTABLE);
    lua_settop(L, ns_key);
    // A number key becomes its text in place; any other type but a string has no text.
    const bool key_has_text = lua_tostring(L, ns_key) != nullptr;
    // Each branch ends with its value on top, which is the one result.
    if (push_own_value(L)) return 1;
    if (!push_cached_value(L, key_has_text) && !push_accessor_value(L, key_has_text)) push_parent_value(L);
    return 1;
}
