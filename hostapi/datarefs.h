// The registry of every dataref a script has named.
#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

#include "skv/skv.h"

struct dataref_entry;
using dataref_notify_fn = void (*)(dataref_entry* entry, void* ref);

struct dataref_entry {
    dataref_entry* next = nullptr;
    std::string name;
    SKVDataRef ref = nullptr;
    int index = -1;
    int types = 0;
    int owned = 0;
    dataref_notify_fn notify_fn = nullptr;
    void* notify_ref = nullptr;
    double number = 0.0;
    std::vector<double> elements;
    std::string text;
};

extern dataref_entry* g_dataref_list;

// The most elements a script's array dataref may hold: 8 MiB of held values, far beyond any
// array an aircraft publishes, yet small enough that a mistyped size cannot exhaust memory.
// A larger size is refused before anything is registered.
constexpr int dref_max_array_elements = 1 << 20;

dataref_entry* dref_find(const std::string& name);
dataref_entry* dref_create(lua_State* L, const std::string& name, int type_code, int array_size,
                           int writable, dataref_notify_fn notify_fn, void* notify_ref);
void dref_resolve(dataref_entry* entry);
int dref_get_type(const dataref_entry* entry);
int dref_get_array_size(const dataref_entry* entry);
double dref_get_number(const dataref_entry* entry);
void dref_set_number(dataref_entry* entry, double value);
double dref_get_array_item(const dataref_entry* entry, int i);
void dref_set_array_item(dataref_entry* entry, int i, double value);
void dref_set_array(dataref_entry* entry, const std::vector<double>& values);
std::string dref_get_string(const dataref_entry* entry);
void dref_set_string(dataref_entry* entry, const std::string& text);
void dref_publish_to_browser();
void dref_warn_undefined();
void dref_cleanup_all();

// The Lua functions.
int RavloFindDataRef(lua_State* L);
int RavloCreateDataRef(lua_State* L);
int RavloGetDataRefType(lua_State* L);
int RavloGetNumber(lua_State* L);
int RavloSetNumber(lua_State* L);
int RavloGetArray(lua_State* L);
int RavloSetArray(lua_State* L);
int RavloSetArrayFromArray(lua_State* L);
int RavloGetString(lua_State* L);
int RavloSetString(lua_State* L);
