/*
 * Keeps at most one traceback entry in one global until it is written or taken over.
 * hold_traceback writes any entry already held before storing the new one with its module and
 * raising line; take_held_traceback lets a finalizer's report claim an entry only when its text
 * matches exactly, so the error is logged once.
 */
#include "core/held_traceback.h"

#include "core/log.h"
#include "core/state_slots.h"

namespace {
struct held_traceback {
    bool held = false;
    const module* owner = nullptr;
    script_line raised;
    std::string text;
};
held_traceback g_held;
}  // namespace

log_place failure_place(const module* owner, const std::string& kind, const std::string& count_head,
                        const script_line& raised, const std::string& text) {
    const std::string position = message_place(text);
    if (!position.empty()) return {owner, kind + " " + position, count_head, "error", ""};  // the latest text shows it
    return {owner, kind + " line " + raised.key, count_head, "error", raised.where};
}

void hold_traceback(lua_State* L, const char* text) {
    write_held_traceback();
    g_held = {true, module_of_state(L), script_place(L, 1), text};
}

void write_held_traceback() {
    if (!g_held.held) return;
    g_held.held = false;
    const log_place place = failure_place(g_held.owner, "traceback", "traceback: ", g_held.raised, g_held.text);
    if (new_failure_at(place, g_held.text.c_str())) log_message(nullptr, "traceback: %s\n", g_held.text.c_str());
}

script_line take_held_traceback(const std::string& text) {
    if (!g_held.held) return {};
    // A different text is another error, so the held one is written, not lost.
    if (g_held.text != text) {
        write_held_traceback();
        return {};
    }
    g_held.held = false;
    return g_held.raised;
}
