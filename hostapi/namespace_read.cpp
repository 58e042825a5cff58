// The lookup of a name in a script namespace: own values first, then names already known to be
// backed by a number or string dataref, then accessors, then the enclosing namespace.
#include "hostapi/namespace_read.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/module.h"
#include "core/ptr_userdata.h"
#include "core/state_slots.h"
#include "hostapi/datarefs.h"

namespace {

// Orders (state, key text) pairs and finds them by a string_view without copying the key.
struct read_cache_less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (a.first != b.first) return std::less<lua_State*>()(a.first, b.first);
        return std::string_view(a.second) < std::string_view(b.second);
    }
};

using read_cache_key = std::pair<lua_State*, std::string>;
using read_cache_probe = std::pair<lua_State*, std::string_view>;

constexpr int ns_table = 1;
constexpr int ns_key = 2;

// Pushes t[field] of the table at idx, raw: a namespace's own __index must not run for it.
void push_raw_field(lua_State* L, int idx, std::string_view field) {
    lua_pushlstring(L, field.data(), field.size());
    lua_rawget(L, idx < 0 ? idx - 1 : idx);
}

// Pushes the namespace's table field, raising when it is not a table.
void push_table_field(lua_State* L, std::string_view field, const char* missing_message) {
    push_raw_field(L, ns_table, field);
    if (!lua_istable(L, -1)) luaL_error(L, "%s", missing_message);
}

// Leaves only the value on top as the one result above the two arguments.
int give_top(lua_State* L) {
    if (lua_gettop(L) > ns_key + 1) {
        lua_replace(L, ns_key + 1);
        lua_settop(L, ns_key + 1);
    }
    return 1;
}

// The entry of a dataref handle that can be read directly: a number or a string.
dataref_entry* cacheable_entry(lua_State* L, int idx) {
    if (!has_kind(L, idx, &handle_kind<dataref_entry>::tag)) return nullptr;
    auto* entry = static_cast<dataref_entry*>(static_cast<handle_block*>(lua_touserdata(L, idx))->address);
    if (!entry) return nullptr;
    const int type = dref_get_type(entry);
    return type == 1 || type == 3 ? entry : nullptr;
}

// The state whose mappings a lookup uses. A coroutine shares its module's: its own address
// would be taken over by later threads, of any module, once it is collected.
lua_State* cache_state(lua_State* L) {
    const bool main_thread = lua_pushthread(L) == 1;
    lua_pop(L, 1);
    if (main_thread) return L;
    const module* owner = module_of_state(L);
    return owner && owner->state() ? owner->state() : L;
}

void push_entry_value(lua_State* L, const dataref_entry* entry) {
    if (dref_get_type(entry) == 1)
        lua_pushnumber(L, dref_get_number(entry));
    else
        lua_pushstring(L, dref_get_string(entry).c_str());
}

// Entries by (state, key text); one mapping serves every namespace table of a state.
std::map<read_cache_key, dataref_entry*, read_cache_less> g_dref_read_cache;

// The key of a lookup as text; a key that is neither string nor number has none and is
// never cached.
struct lookup_key {
    const char* text;  // null without text
    size_t length;
    lua_State* cache_owner;  // set once the own values have missed

    bool has_text() const { return text != nullptr; }
    std::string_view view() const { return {text, length}; }
};

// A number key becomes its text in place; any other type but a string gives no text.
lookup_key read_key(lua_State* L) {
    size_t length = 0;
    const char* text = lua_tolstring(L, ns_key, &length);
    return {text, length, nullptr};
}

// Each step below pushes the value it finds and gives true, or leaves the stack as it was.
bool push_own_value(lua_State* L) {
    push_table_field(L, "values", "namespace has no values table");
    lua_pushvalue(L, ns_key);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) return true;  // false is a value too
    lua_pop(L, 2);
    return false;
}

bool push_cached_value(lua_State* L, const lookup_key& key) {
    if (!key.has_text()) return false;
    auto cached = g_dref_read_cache.find(read_cache_probe(key.cache_owner, key.view()));
    if (cached == g_dref_read_cache.end()) return false;
    push_entry_value(L, cached->second);
    return true;
}

// Remembers a number or string dataref behind the accessor, then runs its __get unprotected:
// an error there belongs to the script that looked the name up.
bool push_accessor_value(lua_State* L, const lookup_key& key) {
    push_table_field(L, "functions", "namespace has no functions table");
    lua_pushvalue(L, ns_key);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 2);
        return false;
    }
    if (!lua_istable(L, -1))
        luaL_error(L, "namespace accessor of '%s' is not a table", key.has_text() ? key.text : "?");
    const int accessor = lua_gettop(L);
    push_raw_field(L, accessor, "__get");
    push_raw_field(L, accessor, "dref");
    dataref_entry* entry = cacheable_entry(L, -1);
    if (entry && key.has_text())
        g_dref_read_cache.try_emplace(read_cache_key(key.cache_owner, std::string(key.view())), entry);
    lua_pop(L, 1);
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
    push_raw_field(L, ns_table, "parent");
    if (lua_isnil(L, -1)) return;
    if (g_parent_depth >= max_parent_depth)
        luaL_error(L, "namespace parents nested more than %d deep (a namespace that is its own parent?)",
                   max_parent_depth);
    parent_depth_scope deeper;
    lua_pushvalue(L, ns_key);
    lua_gettable(L, -2);
}

}  // namespace

void namespace_cache_clear() { g_dref_read_cache.clear(); }

void namespace_cache_drop_state(lua_State* L) {
    auto first = g_dref_read_cache.lower_bound(read_cache_probe(L, std::string_view()));
    auto last = first;
    while (last != g_dref_read_cache.end() && last->first.first == L) ++last;
    g_dref_read_cache.erase(first, last);
}

int namespace_read_native(lua_State* L) {
    luaL_checktype(L, ns_table, LUA_TTABLE);
    lua_settop(L, ns_key);
    lookup_key key = read_key(L);
    if (push_own_value(L)) return give_top(L);
    if (key.has_text()) key.cache_owner = cache_state(L);
    if (!push_cached_value(L, key) && !push_accessor_value(L, key)) push_parent_value(L);
    return give_top(L);
}
