// The ten Lua functions over dataref handles. A handle to nothing (a refused create) reads
// as 0, the empty text or "none", and writes through it do nothing.
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "hostapi/dataref_convert.h"
#include "hostapi/datarefs.h"
#include "hostapi/lua_callback.h"
#include "hostapi/script_args.h"

namespace {

// The message arg_dataref passes to arg_handle for a slot that holds no dataref handle.
constexpr const char* expected_dataref = "expected dataref";

// Callers treat a null result as a handle to nothing: reads give defaults and writes are skipped.
dataref_entry* arg_dataref(lua_State* L, int slot) {
    return arg_handle<dataref_entry>(L, slot, expected_dataref);
}

// Only the exact texts "yes" and "no" are accepted; luaL_argerror raises, so its return value is
// never used.
int writable_from_text(lua_State* L, std::string_view text) {
    if (text == "yes") return 1;
    if (text == "no") return 0;
    return luaL_argerror(L, 3, "writable must be 'yes' or 'no'");
}

// The code follows the registry's numbering, 1 number, 2 array, 3 string; size is the element
// count, 1 for the other two.
struct dataref_shape {
    int code;
    int size;
};

// "number", "string" or "array[n]"; a negative n is refused like an unknown type, and an n
// beyond the largest array is refused by name before anything is made.
dataref_shape shape_from_text(lua_State* L, std::string_view text) {
    if (text == "string") return {3, 1};
    if (text == "number") return {1, 1};
    if (text.starts_with("array[")) {
        // The parse stops at the first non-digit, so "array[12]" gives 12 and "array[]" gives an
        // empty array of 0 elements.
        const int size = dref_parse_int(text.substr(text.find('[') + 1));
        if (size > dref_max_array_elements)
            luaL_argerror(L, 2, lua_pushfstring(L, "array[%d] is too large: a dataref holds at most %d elements",
                                                size, dref_max_array_elements));
        if (size >= 0) return {2, size};
    }
    // Unknown names and negative sizes both end here; the return that follows only satisfies the
    // compiler.
    luaL_argerror(L, 2, "Type must be number, string, or array[n]");
    return {0, 0};
}

// The entry, or null after a logged refusal; false when memory ran out, with nothing made.
bool create_entry(lua_State* L, const std::string& name, dataref_shape shape, int writable,
                  dataref_notify_fn notify_fn, lua_callback* notifier, dataref_entry*& entry) {
    // Only running out of memory is caught; a name the registry refuses comes back as a null entry
    // with true.
    try {
        entry = dref_create(L, name, shape.code, shape.size, writable, notify_fn, notifier);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

// dref_find never returns null: an unknown name gets a new unbound entry, which a later create of
// that name adopts.
int RavloFindDataRef(lua_State* L) {
    const std::string name = arg_text(L, -1);
    push_ptr_userdata(L, dref_find(name));
    return 1;
}

int RavloCreateDataRef(lua_State* L) {
    const std::string name = arg_text(L, 1);
    const std::string type = arg_text(L, 2);
    const std::string writable_text = arg_text(L, 3);
    lua_callback* notifier = callback_make_optional(L, 4);
    if (name.empty()) luaL_argerror(L, 1, "dataref name must not be an empty string.");
    const int writable = writable_from_text(L, writable_text);
    const dataref_shape shape = shape_from_text(L, type);
    // The notifier is wired in only for a writable dataref, since the accessors call it only when
    // the host writes a changed value.
    const dataref_notify_fn notify_fn = writable && notifier ? callback_fire_notify : nullptr;
    dataref_entry* entry = nullptr;
    if (!create_entry(L, name, shape, writable, notify_fn, notifier, entry))
        return luaL_error(L, "not enough memory to create dataref %s of type %s", name.c_str(), type.c_str());
    // A refused create still pushes a handle, one to nothing.
    push_ptr_userdata(L, entry);
    return 1;
}

int RavloGetDataRefType(lua_State* L) {
    const dataref_entry* entry = arg_dataref(L, 1);
    // An element entry such as "base[3]" reports "number".
    switch (entry ? dref_get_type(entry) : 0) {
        case 1: lua_pushstring(L, "number"); break;
        case 2: lua_pushfstring(L, "array[%d]", dref_get_array_size(entry)); break;
        case 3: lua_pushstring(L, "string"); break;
        default: lua_pushstring(L, "none"); break;
    }
    return 1;
}

int RavloGetNumber(lua_State* L) {
    const dataref_entry* entry = arg_dataref(L, 1);
    lua_pushnumber(L, entry ? dref_get_number(entry) : 0.0);
    return 1;
}

int RavloSetNumber(lua_State* L) {
    dataref_entry* entry = arg_dataref(L, 1);
    const double value = arg_number(L, 2);
    if (entry) dref_set_number(entry, value);
    return 0;
}

int RavloGetArray(lua_State* L) {
    const dataref_entry* entry = arg_dataref(L, 1);
    // The index addresses the whole array even for an element entry; an owned array gives 0
    // outside its range.
    const int index = arg_index(L, 2);
    lua_pushnumber(L, entry ? dref_get_array_item(entry, index) : 0.0);
    return 1;
}

int RavloSetArray(lua_State* L) {
    dataref_entry* entry = arg_dataref(L, 1);
    const int index = arg_index(L, 2);
    const double value = arg_number(L, 3);
    if (entry) dref_set_array_item(entry, index, value);
    return 0;
}

int RavloSetArrayFromArray(lua_State* L) {
    dataref_entry* entry = arg_dataref(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    std::vector<double> values;
    lua_pushnil(L);
    // Values are collected in the order lua_next visits the keys; lua_tonumber turns a value that
    // is not a number into 0.
    while (lua_next(L, 2)) {
        values.push_back(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    // An owned array takes at most as many values as it holds and keeps the rest.
    if (entry) dref_set_array(entry, values);
    return 0;
}

int RavloGetString(lua_State* L) {
    const dataref_entry* entry = arg_dataref(L, 1);
    // lua_pushstring stops at the first zero byte in the text.
    lua_pushstring(L, entry ? dref_get_string(entry).c_str() : "");
    return 1;
}

int RavloSetString(lua_State* L) {
    dataref_entry* entry = arg_dataref(L, 1);
    const std::string text = arg_text(L, 2);
    // An owned dataref takes the text whole; a host dataref receives nothing for empty text.
    if (entry) dref_set_string(entry, text);
    return 0;
}
