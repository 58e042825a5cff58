// Commands: handlers before and after the host's own action, begin/continue/end phases.
#include <algorithm>

#include "host_state.h"

namespace skv_host::detail {

namespace {

// Runs the handler inside a plugin_scope for the handler's owner. True means the handler returned
// nonzero and passes the command on; false means it stopped the command there.
bool call_handler(command_rec& c, const handler_rec& h, int phase) {
    plugin_scope scope(h.owner);
    return h.fn(&c, phase, h.ref) != 0;
}

// Runs one phase. The handler list is copied first, so handlers may unregister and
// register (themselves or others) while it runs; one that was removed is skipped.
void dispatch(command_rec& c, int phase) {
    // The copy holds shared_ptrs, so a handler_rec erased from c.handlers during the loop stays
    // alive. Its removed flag, set by SKVUnregisterCommandHandler, can still be read.
    const std::vector<std::shared_ptr<handler_rec>> handlers = c.handlers;
    // Before-handlers run newest first. A 0 from any of them returns at once, so neither the
    // host's action nor any after-handler runs for this phase.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        const handler_rec& h = **it;
        if (h.before != 0 && !h.removed && !call_handler(c, h, phase)) return;
    }
    // For example, Begin on "a/b" appends "a/b:0" and End appends "a/b:2".
    state().actions.push_back(c.name + ":" + std::to_string(phase));
    // After-handlers run oldest first. A 0 stops only the remaining after-handlers, since the
    // host's action has already run.
    for (const auto& h : handlers) {
        if (h->before == 0 && !h->removed && !call_handler(c, *h, phase)) return;
    }
}

// The map owns each record through a unique_ptr, so the pointer stays valid while the entry stays
// in the map.
command_rec* find_command(const std::string& name) {
    auto it = state().commands.find(name);
    return it == state().commands.end() ? nullptr : it->second.get();
}

// Clears the flag and removes every copy of the pointer from the held list, so Continue is not
// sent to it again.
void unhold(command_rec& c) {
    c.held = false;
    auto& held = state().held;
    held.erase(std::remove(held.begin(), held.end(), &c), held.end());
}

}  // namespace

// Once per frame, to every command held when the frame began that is still held.
void continue_held_commands() {
    // A snapshot, because a handler may begin or end commands and so change state().held while the
    // loop runs.
    const std::vector<command_rec*> held = state().held;
    for (command_rec* c : held) {
        if (c->held) dispatch(*c, skvCommand_Continue);
    }
}

}  // namespace skv_host::detail

using namespace skv_host::detail;

SKV_API SKVCommandRef SKVFindCommand(const char* name) {
    return name == nullptr ? nullptr : find_command(name);
}

SKV_API SKVCommandRef SKVCreateCommand(const char* name, const char* description) {
    // A null or empty name gives null. An existing name gives the existing record, and its
    // description is kept.
    if (name == nullptr || *name == '\0') return nullptr;
    if (command_rec* existing = find_command(name)) return existing;
    auto rec = std::make_unique<command_rec>();
    rec->name = name;
    rec->description = description != nullptr ? description : "";
    command_rec* c = rec.get();
    // The map key is the record's own copy of the name. The pointer also goes into
    // command_handles, the set of handles given out.
    state().commands[c->name] = std::move(rec);
    state().command_handles.insert(c);
    return c;
}

SKV_API void SKVRegisterCommandHandler(SKVCommandRef command, SKVCommandCallback_f handler,
                                       int before, void* ref) {
    command_rec* c = command_from_handle(command);
    if (c == nullptr || handler == nullptr) return;
    // Before is normalised to 0 or 1 so unregistering matches any nonzero value. The owner is the
    // current plug-in. Registering the same handler twice adds two records.
    auto h = std::make_shared<handler_rec>();
    *h = handler_rec{handler, before != 0 ? 1 : 0, ref, state().current, false};
    c->handlers.push_back(std::move(h));
}

SKV_API void SKVUnregisterCommandHandler(SKVCommandRef command, SKVCommandCallback_f handler,
                                         int before, void* ref) {
    command_rec* c = command_from_handle(command);
    if (c == nullptr) return;
    const int side = before != 0 ? 1 : 0;
    // Erases every record matching handler, side and ref, duplicates included, and marks each one
    // removed so a dispatch in progress skips it.
    std::erase_if(c->handlers, [&](const std::shared_ptr<handler_rec>& h) {
        if (h->fn != handler || h->before != side || h->ref != ref) return false;
        h->removed = true;
        return true;
    });
}

SKV_API void SKVCommandBegin(SKVCommandRef command) {
    command_rec* c = command_from_handle(command);
    // A second Begin while held is ignored. The command joins the held list before dispatch, so
    // the next frame sends Continue.
    if (c == nullptr || c->held) return;
    c->held = true;
    state().held.push_back(c);
    dispatch(*c, skvCommand_Begin);
}

SKV_API void SKVCommandEnd(SKVCommandRef command) {
    command_rec* c = command_from_handle(command);
    // The hold is released before the End dispatch, so a handler that begins the command again
    // during End starts a fresh hold.
    if (c == nullptr || !c->held) return;
    unhold(*c);
    dispatch(*c, skvCommand_End);
}

SKV_API void SKVCommandOnce(SKVCommandRef command) {
    // Gives Begin then End with no Continue between them. If the command was already held, Begin
    // is ignored and this End finishes the existing hold.
    SKVCommandBegin(command);
    SKVCommandEnd(command);
}

namespace skv_host {

bool command_begin(const std::string& name) {
    SKVCommandRef c = SKVFindCommand(name.c_str());
    // The result is true whenever the name exists, even when Begin was ignored because the command
    // was already held.
    if (c != nullptr) SKVCommandBegin(c);
    return c != nullptr;
}

bool command_end(const std::string& name) {
    SKVCommandRef c = SKVFindCommand(name.c_str());
    if (c != nullptr) SKVCommandEnd(c);
    return c != nullptr;
}

bool command_once(const std::string& name) {
    SKVCommandRef c = SKVFindCommand(name.c_str());
    if (c != nullptr) SKVCommandOnce(c);
    return c != nullptr;
}

SKVCommandRef create_host_command(const std::string& name, const std::string& description) {
    return SKVCreateCommand(name.c_str(), description.c_str());
}

const std::vector<std::string>& command_actions() { return state().actions; }

void clear_command_actions() { state().actions.clear(); }

}  // namespace skv_host
