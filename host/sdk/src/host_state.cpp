#include "host_state.h"

#include <cstring>
#include <utility>

namespace skv_host::detail {

host_state::host_state() {
    add_builtin_datarefs(*this);
    menus[next_menu_id].name = "Plugins";
    plugins_menu = next_menu_id++;
}

// Never destroyed: a plug-in's static destructors may still call the SDK at exit.
host_state& state() {
    static host_state* const instance = new host_state();
    return *instance;
}

dataref_rec* dataref_from_handle(SKVDataRef ref) {
    if (ref == nullptr || !state().dataref_handles.contains(ref)) return nullptr;
    return static_cast<dataref_rec*>(ref);
}

command_rec* command_from_handle(SKVCommandRef ref) {
    if (ref == nullptr || !state().command_handles.contains(ref)) return nullptr;
    return static_cast<command_rec*>(ref);
}

dataref_rec* find_dataref(const std::string& name) {
    auto it = state().datarefs.find(name);
    return it == state().datarefs.end() ? nullptr : it->second.get();
}

void copy_out(char* out, std::size_t size, const std::string& text) {
    if (out == nullptr || size == 0) return;
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace skv_host::detail

namespace skv_host {

void reset() {
    // Plug-in libraries stay loaded: code of theirs may still sit on the stack of a caller.
    detail::host_state fresh;
    detail::keep_builtin_datarefs(detail::state(), fresh);
    detail::state() = std::move(fresh);
}

}  // namespace skv_host
