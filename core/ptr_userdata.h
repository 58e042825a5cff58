// Addresses handed to Lua as full userdata that also carry the mark of their kind, so a
// handle of one kind is never taken for another, nor anything else for a handle.
#pragma once

#include <lua.hpp>

struct dataref_entry;
struct command_entry;
struct timer_entry;

template <class T>
struct handle_kind;

// The address of each tag is the mark of its kind.
template <> struct handle_kind<dataref_entry> { static inline const char tag = 0; };
template <> struct handle_kind<command_entry> { static inline const char tag = 0; };
template <> struct handle_kind<timer_entry> { static inline const char tag = 0; };

// What a handle's userdata holds. Plain Lua cannot write into a userdata, and no value a
// script can make has this size with a mark in its second word.
struct handle_block {
    void* address;
    const void* mark;
};

// Sits on every handle read, so it only compares: two API calls, no lookup.
inline bool has_kind(lua_State* L, int idx, const void* tag) {
    const void* p = lua_touserdata(L, idx);  // light userdata too, but their length is 0
    if (p == nullptr || lua_objlen(L, idx) != sizeof(handle_block)) return false;
    return static_cast<const handle_block*>(p)->mark == tag;
}

template <class T>
void push_ptr_userdata(lua_State* L, T* ptr) {
    auto* block = static_cast<handle_block*>(lua_newuserdata(L, sizeof(handle_block)));
    block->address = ptr;
    block->mark = &handle_kind<T>::tag;
}

template <class T>
T* get_ptr_userdata(lua_State* L, int idx, const char* message) {
    if (!has_kind(L, idx, &handle_kind<T>::tag)) luaL_argerror(L, idx, message);
    return static_cast<T*>(static_cast<handle_block*>(lua_touserdata(L, idx))->address);
}
