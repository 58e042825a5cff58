// The command registry: finding and creating entries, filling their four slots, and
// the clean-up at the unload of all modules.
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

void register_handler(command_entry* e, SKVCommandCallback_f handler, int before) {
    SKVRegisterCommandHandler(e->ref, handler, before, e);
}

void unregister_handler(command_entry* e, SKVCommandCallback_f handler, int before) {
    SKVUnregisterCommandHandler(e->ref, handler, before, e);
}

// A slot is filled once: a second install is refused with the slot's name and changes nothing.
bool fill_slot(lua_State* L, command_entry* e, const char* slot, command_handler_fn& slot_fn, void*& slot_ref,
               command_handler_fn fn, void* ref) {
    if (slot_fn) {
        log_message(L, "ERROR: there is already a %s handler installed: %s.\n", slot, e->name.c_str());
        return false;
    }
    slot_fn = fn;
    slot_ref = ref;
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

void cmd_install_pre(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, "pre", entry->pre_fn, entry->pre_ref, fn, ref))
        register_handler(entry, cmd_pre_handler, before_action);
}

void cmd_install_post(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, "post", entry->post_fn, entry->post_ref, fn, ref))
        register_handler(entry, cmd_post_handler, after_action);
}

void cmd_install_filter(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (fill_slot(L, entry, "filter", entry->filter_fn, entry->filter_ref, fn, ref))
        register_handler(entry, cmd_filter_handler, before_action);
}

// The host runs a command's before-handlers newest first, so the main handler goes in
// under pre and filter: it then runs after them whatever the order of installation.
void cmd_install_main(lua_State* L, command_entry* entry, command_handler_fn fn, void* ref) {
    if (!fill_slot(L, entry, "main", entry->main_fn, entry->main_ref, fn, ref)) return;
    if (entry->pre_fn) unregister_handler(entry, cmd_pre_handler, before_action);
    if (entry->filter_fn) unregister_handler(entry, cmd_filter_handler, before_action);
    register_handler(entry, cmd_main_handler, before_action);
    if (entry->pre_fn) register_handler(entry, cmd_pre_handler, before_action);
    if (entry->filter_fn) register_handler(entry, cmd_filter_handler, before_action);
}

void cmd_begin(command_entry* entry) { SKVCommandBegin(entry->ref); }
void cmd_end(command_entry* entry) { SKVCommandEnd(entry->ref); }
void cmd_once(command_entry* entry) { SKVCommandOnce(entry->ref); }

void cmd_cleanup_all() {
    while (command_entry* e = g_command_list) {
        g_command_list = e->next;
        if (e->pre_fn) unregister_handler(e, cmd_pre_handler, before_action);
        if (e->main_fn) unregister_handler(e, cmd_main_handler, before_action);
        if (e->post_fn) unregister_handler(e, cmd_post_handler, after_action);
        if (e->filter_fn) unregister_handler(e, cmd_filter_handler, before_action);
        delete e;
    }
}
