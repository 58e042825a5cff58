// The registry of every command a script has named, with its four handler slots.
#pragma once

#include <string>
#include <vector>

#include <lua.hpp>

#include "skv/skv.h"

struct command_entry;
using command_handler_fn = int (*)(command_entry* entry, int phase, float duration, void* ref);

struct command_entry {
    command_entry* next = nullptr;
    std::string name;
    SKVCommandRef ref = nullptr;
    int owned = 0;
    command_handler_fn pre_fn = nullptr;
    void* pre_ref = nullptr;
    command_handler_fn main_fn = nullptr;
    void* main_ref = nullptr;
    command_handler_fn post_fn = nullptr;
    void* post_ref = nullptr;
    float press_start = 0.0f;
    command_handler_fn filter_fn = nullptr;
    void* filter_ref = nullptr;
    bool filter_seen = false;
    bool filter_pass = true;
    bool filter_any = false;
    bool suppress_end = false;
    // Per slot: its handler has had the begin (the host's or a made-up one) of the current
    // press and not yet its end.
    bool pre_in_press = false;
    bool main_in_press = false;
    bool post_in_press = false;
    bool filter_in_press = false;
    // The modules' main states that began the command and have not ended it.
    std::vector<lua_State*> held_by;
    // The handler that sees every end of a press a script began is registered.
    bool watched = false;
};

extern command_entry* g_command_list;

command_entry* cmd_find(const std::string& name);
command_entry* cmd_create(lua_State* L, const std::string& name, const std::string& description);
void cmd_install_pre(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref);
void cmd_install_main(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref);
void cmd_install_post(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref);
void cmd_install_filter(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref);
void cmd_begin(command_entry* entry);
void cmd_end(command_entry* entry);
void cmd_once(command_entry* entry);
// A script's begin: the holder (a module's main state) is remembered until an end, so that
// the command can be ended when the module goes.
void cmd_begin_held(command_entry* entry, lua_State* holder);
// Ends every command that the state began and has not ended, unless another module still
// holds it. L is only compared: it may be closed already.
void cmd_end_held_by(lua_State* L);
void cmd_cleanup_all();

// The four slots, for code that treats them alike.
enum class command_slot { pre, main, post, filter };
inline constexpr command_slot all_command_slots[] = {command_slot::pre, command_slot::main, command_slot::post,
                                                     command_slot::filter};
command_handler_fn cmd_slot_fn(const command_entry* entry, command_slot slot);
void* cmd_slot_ref(const command_entry* entry, command_slot slot);
// Unregisters the slot's host handler and leaves the slot empty, as if it was never filled.
void cmd_empty_slot(command_entry* entry, command_slot slot);

int cmd_pre_handler(SKVCommandRef command, int phase, void* ref);
int cmd_main_handler(SKVCommandRef command, int phase, void* ref);
int cmd_post_handler(SKVCommandRef command, int phase, void* ref);
int cmd_filter_handler(SKVCommandRef command, int phase, void* ref);
// Forgets the holders at any end of the press, whoever ends it.
int cmd_hold_watch_handler(SKVCommandRef command, int phase, void* ref);
int lua_command_bridge(command_entry* entry, int phase, float duration, void* ref);
int lua_filter_bridge(command_entry* entry, int phase, float duration, void* ref);

// The Lua functions.
int RavloFindCommand(lua_State* L);
int RavloCreateCommand(lua_State* L);
int RavloReplaceCommand(lua_State* L);
int RavloWrapCommand(lua_State* L);
int RavloFilterCommand(lua_State* L);
int RavloCommandStart(lua_State* L);
int RavloCommandStop(lua_State* L);
int RavloCommandOnce(lua_State* L);
