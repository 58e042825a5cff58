// The command registry: finding and creating entries, filling their four slots, and
// the clean-up at the unload of all modules.
#include <algorithm>

#include "core/log.h"
#include "hostapi/commands.h"

command_entry* g_command_list = nullptr;

namespace {

constexpr int before_action = 1;
constexpr int after_action = 0;

command_entry* find_listed(const std::string& name) {
    for (command_entry* e = g_command_list; e; e = e->next)
        if (e->name == name) return e;
    return nullptr;
}

command_entry* link_new_entry(const std::string& name, SKVCommandRef ref) {
    command_entry* e = new command_entry;
    e->name = name;
    e->ref = ref;
    e->next = g_command_list;
    g_command_list = e;
    return e;
}

// What each slot is: its fields, its host handler and where that runs.
struct slot_info {
    command_handler_fn command_entry::*fn;
    void* command_entry::*ref;
    bool command_entry::*in_press;
    SKVCommandCallback_f handler;
    int before;
    const char* name;
};

const slot_info& info(command_slot slot) {
    static const slot_info slots[] = {
        {&command_entry::pre_fn, &command_entry::pre_ref, &command_entry::pre_in_press, cmd_pre_handler,
         before_action, "pre"},
        {&command_entry::main_fn, &command_entry::main_ref, &command_entry::main_in_press, cmd_main_handler,
         before_action, "main"},
        {&command_entry::post_fn, &command_entry::post_ref, &command_entry::post_in_press, cmd_post_handler,
         after_action, "post"},
        {&command_entry::filter_fn, &command_entry::filter_ref, &command_entry::filter_in_press,
         cmd_filter_handler, before_action, "filter"},
    };
    return slots[static_cast<int>(slot)];
}

// The watcher goes in last, so that it runs first of the entry's handlers: a handler of the
// entry that stops the command (a main handler always does) would keep the end from it.
void unwatch_ends(command_entry* e) {
    if (e->watched) SKVUnregisterCommandHandler(e->ref, cmd_hold_watch_handler, before_action, e);
    e->watched = false;
}

void watch_ends(command_entry* e) {
    unwatch_ends(e);
    SKVRegisterCommandHandler(e->ref, cmd_hold_watch_handler, before_action, e);
    e->watched = true;
}

void register_slot(command_entry* e, command_slot slot) {
    SKVRegisterCommandHandler(e->ref, info(slot).handler, info(slot).before, e);
    if (e->watched) watch_ends(e);
}

void unregister_slot(command_entry* e, command_slot slot) {
    SKVUnregisterCommandHandler(e->ref, info(slot).handler, info(slot).before, e);
}

bool filled(const command_entry* e, command_slot slot) { return e->*info(slot).fn != nullptr; }

// A slot is filled once: a second install is refused with the slot's name and changes nothing.
bool fill_slot(lua_State* L, command_entry* e, command_slot slot, command_handler_fn fn, void* ref) {
    if (filled(e, slot)) {
        log_message(L, "ERROR: there is already a %s handler installed: %s.\n", info(slot).name, e->name.c_str());
        return false;
    }
    e->*info(slot).fn = fn;
    e->*info(slot).ref = ref;
    return true;
}

}  // namespace

command_entry* cmd_find(const std::string& name) {
    if (command_entry* e = find_listed(name)) return e;
    SKVCommandRef ref = SKVFindCommand(name.c_str());
    if (!ref) return nullptr;
    return link_new_entry(name, ref);
}

command_entry* cmd_create(lua_State* L, const std::string& name, const std::string& description) {
    if (command_entry* e = find_listed(name)) {
        if (e->owned) {
            log_message(L, "ERROR: command already exists: %s\n", name.c_str());
            return nullptr;
        }
        // A command found earlier is adopted; the host already has it.
        e->owned = 1;
        return e;
    }
    command_entry* e = link_new_entry(name, nullptr);
    e->ref = SKVCreateCommand(name.c_str(), description.c_str());
    e->owned = 1;
    return e;
}

command_handler_fn cmd_slot_fn(const command_entry* entry, command_slot slot) { return entry->*info(slot).fn; }
void* cmd_slot_ref(const command_entry* entry, command_slot slot) { return entry->*info(slot).ref; }

void cmd_empty_slot(command_entry* entry, command_slot slot) {
    if (!filled(entry, slot)) return;
    unregister_slot(entry, slot);
    entry->*info(slot).fn = nullptr;
    entry->*info(slot).ref = nullptr;
    entry->*info(slot).in_press = false;
    if (slot == command_slot::main) entry->suppress_end = false;
}

void cmd_install_pre(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, command_slot::pre, fn, ref)) register_slot(entry, command_slot::pre);
}

void cmd_install_post(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, command_slot::post, fn, ref)) register_slot(entry, command_slot::post);
}

void cmd_install_filter(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, command_slot::filter, fn, ref)) register_slot(entry, command_slot::filter);
}

// The host runs a command's before-handlers newest first, so the main handler goes in
// under pre and filter: it then runs after them whatever the order of installation.
void cmd_install_main(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (!fill_slot(L, entry, command_slot::main, fn, ref)) return;
    const bool pre = filled(entry, command_slot::pre);
    const bool filter = filled(entry, command_slot::filter);
    if (pre) unregister_slot(entry, command_slot::pre);
    if (filter) unregister_slot(entry, command_slot::filter);
    register_slot(entry, command_slot::main);
    if (pre) register_slot(entry, command_slot::pre);
    if (filter) register_slot(entry, command_slot::filter);
}

void cmd_begin(command_entry* entry) { SKVCommandBegin(entry->ref); }

// Whoever ends the press ends it for every holder. Forgotten before the host runs the end,
// so a handler that begins the command again from there holds it anew.
void cmd_end(command_entry* entry) {
    entry->held_by.clear();
    SKVCommandEnd(entry->ref);
}

void cmd_once(command_entry* entry) {
    entry->held_by.clear();
    SKVCommandOnce(entry->ref);
}

// Noted before the begin runs: a handler that ends the command from there ends it for all.
// From then on every end of the press, whoever makes it, forgets the holders.
void cmd_begin_held(command_entry* entry, lua_State* holder) {
    watch_ends(entry);
    if (std::find(entry->held_by.begin(), entry->held_by.end(), holder) == entry->held_by.end())
        entry->held_by.push_back(holder);
    cmd_begin(entry);
}

void cmd_end_held_by(lua_State* L) {
    // Collected first: the ends run handlers, which may find and create entries.
    std::vector<command_entry*> ending;
    for (command_entry* e = g_command_list; e; e = e->next) {
        if (std::erase(e->held_by, L) != 0 && e->held_by.empty()) ending.push_back(e);
    }
    for (command_entry* e : ending) {
        if (e->held_by.empty()) cmd_end(e);  // unless a handler of an earlier end began it again
    }
}

void cmd_cleanup_all() {
    while (command_entry* e = g_command_list) {
        g_command_list = e->next;
        for (command_slot slot : all_command_slots)
            if (filled(e, slot)) unregister_slot(e, slot);
        unwatch_ends(e);
        delete e;
    }
}
