// Plug-ins: loading, the entry points, the current plug-in, messages, and the built-in
// dataref-browsing plug-in.
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "host_state.h"

namespace skv_host::detail {

namespace {

// These are the sizes assumed for the caller's info buffers: name, signature and description use
// the first, the file path the second.
constexpr std::size_t k_text_size = 256;
constexpr std::size_t k_path_size = 512;

// The record of a Lua allocation request, as the plug-in lays it out.
struct lua_alloc_request {
    void* user_data;
    void* ptr;
    std::uint64_t old_size;
    std::uint64_t new_size;
};
// Two pointers and two 64-bit sizes come to 32 bytes only with 64-bit pointers, so the layout
// assumes that platform.
static_assert(sizeof(lua_alloc_request) == 32);

plugin_rec* find_plugin(SKVPluginID id) {
    for (auto& p : state().plugins) {
        if (p->id == id) return p.get();
    }
    return nullptr;
}

bool browser_present() { return state().browser != browser_state::absent; }

// Ids follow load order: the first plug-in gets 1, the next 2. `find_plugin` finds them by a
// linear search.
SKVPluginID add_record(const entry_points& entry, const std::string& path, void* library) {
    host_state& s = state();
    auto rec = std::make_unique<plugin_rec>();
    rec->id = static_cast<SKVPluginID>(s.plugins.size()) + 1;
    rec->path = path;
    rec->entry = entry;
    rec->library = library;
    s.plugins.push_back(std::move(rec));
    return s.plugins.back()->id;
}

// Casts the `dlsym` result to the entry point's function-pointer type. Returns false when the
// symbol is absent.
template <class F>
bool resolve(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

// The zeroed buffers give empty strings to a plug-in that writes nothing. `started` is set even on
// failure, so `start_plugins` never calls start twice.
void start(plugin_rec& p) {
    char name[k_text_size] = {};
    char signature[k_text_size] = {};
    char description[k_text_size] = {};
    int ok = 0;
    {
        plugin_scope scope(p.id);
        ok = p.entry.start(name, signature, description);
    }
    p.started = true;
    // A plug-in may fill the buffers to the brim; the host reads no further.
    p.name.assign(name, strnlen(name, k_text_size));
    p.signature.assign(signature, strnlen(signature, k_text_size));
    p.description.assign(description, strnlen(description, k_text_size));
    if (ok == 0) {
        p.failed = true;
        host_log_line("plug-in " + p.path + " did not start");
    }
}

// The plug-in counts as enabled only for a nonzero answer. Otherwise a later `start_plugins` calls
// enable again.
void enable(plugin_rec& p) {
    plugin_scope scope(p.id);
    p.enabled = p.entry.enable() != 0;
}

// A zero `new_size` frees and nulls `ptr`. Otherwise `realloc` resizes it, acting as malloc when
// `ptr` is null. `old_size` is not read.
void serve_lua_alloc(void* param) {
    auto* request = static_cast<lua_alloc_request*>(param);
    if (request->new_size == 0) {
        std::free(request->ptr);
        request->ptr = nullptr;
        return;
    }
    request->ptr = std::realloc(request->ptr, request->new_size);
}

// Only an enabled browser keeps names, and only for `k_browser_add_dataref`. `param` is read as a
// zero-terminated string and copied.
void browser_receive(int message, void* param) {
    if (state().browser != browser_state::enabled || message != k_browser_add_dataref || param == nullptr) return;
    state().browser_names.emplace_back(static_cast<const char*>(param));
}

}  // namespace

}  // namespace skv_host::detail

using namespace skv_host::detail;

// This is the plug-in whose code is running, as set by the innermost `plugin_scope`.
SKV_API SKVPluginID SKVGetMyID(void) { return state().current; }

// The host id yields only a name, and unknown ids yield empty strings. Each non-null buffer gets
// text cut to 255 or 511 bytes plus a terminator.
SKV_API void SKVGetPluginInfo(SKVPluginID id, char* out_name, char* out_file_path,
                              char* out_signature, char* out_description) {
    std::string name, path, signature, description;
    if (id == SKV_HOST_PLUGIN_ID) {
        name = "Skyvard";
    } else if (id == k_browser_id && browser_present()) {
        name = "RefBrowser";
        signature = "skyvardsdk.examples.RefBrowser";
        description = "Lists the datarefs that plug-ins announce.";
    } else if (const plugin_rec* p = find_plugin(id)) {
        name = p->name;
        path = p->path;
        signature = p->signature;
        description = p->description;
    }
    copy_out(out_name, k_text_size, name);
    copy_out(out_file_path, k_path_size, path);
    copy_out(out_signature, k_text_size, signature);
    copy_out(out_description, k_text_size, description);
}

SKV_API SKVPluginID SKVFindPluginBySignature(const char* signature) {
    if (signature == nullptr) return SKV_NO_PLUGIN_ID;
    // The browser's signature is matched before any loaded plug-in. Among plug-ins, the first
    // started one that did not fail wins.
    if (browser_present() && std::string_view(signature) == "skyvardsdk.examples.RefBrowser") return k_browser_id;
    for (const auto& p : state().plugins) {
        if (p->started && !p->failed && p->signature == signature) return p->id;
    }
    return SKV_NO_PLUGIN_ID;
}

SKV_API int SKVIsPluginEnabled(SKVPluginID id) {
    if (id == k_browser_id) return state().browser == browser_state::enabled ? 1 : 0;
    const plugin_rec* p = find_plugin(id);
    return p != nullptr && p->enabled ? 1 : 0;
}

// The sender is read before the scope switches `current` to the receiver. The host id serves only
// Lua allocation requests. Messages to an unknown or disabled plug-in are dropped.
SKV_API void SKVSendMessageToPlugin(SKVPluginID id, int message, void* param) {
    if (id == SKV_HOST_PLUGIN_ID) {
        if (message == SKV_MSG_HOST_LUA_ALLOC && param != nullptr) serve_lua_alloc(param);
        return;
    }
    if (id == k_browser_id) return browser_receive(message, param);
    plugin_rec* p = find_plugin(id);
    if (p == nullptr || !p->enabled) return;
    const SKVPluginID sender = state().current;
    plugin_scope scope(p->id);
    p->entry.receive(sender, message, param);
}

namespace skv_host {

SKVPluginID load_plugin(const std::string& svp_path) {
    // `RTLD_NOW` makes unresolved symbols fail here rather than at first call. `RTLD_LOCAL` keeps
    // this library's symbols from resolving other plug-ins' references.
    void* library = dlopen(svp_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = dlerror();
        host_log_line("unable to load plug-in " + svp_path + ": " + (why != nullptr ? why : "unknown error"));
        return SKV_NO_PLUGIN_ID;
    }
    entry_points entry;
    // `&&` stops at the first missing entry point, and the library is then closed without a
    // record.
    const bool complete = resolve(library, "SKVPluginStart", entry.start) &&
                          resolve(library, "SKVPluginEnable", entry.enable) &&
                          resolve(library, "SKVPluginDisable", entry.disable) &&
                          resolve(library, "SKVPluginStop", entry.stop) &&
                          resolve(library, "SKVPluginReceiveMessage", entry.receive);
    if (!complete) {
        host_log_line("plug-in " + svp_path + " lacks an entry point");
        dlclose(library);
        return SKV_NO_PLUGIN_ID;
    }
    return add_record(entry, svp_path, library);
}

SKVPluginID add_plugin(const entry_points& entry, const std::string& file_path) {
    if (entry.start == nullptr || entry.enable == nullptr || entry.disable == nullptr ||
        entry.stop == nullptr || entry.receive == nullptr) {
        host_log_line("plug-in " + file_path + " lacks an entry point");
        return SKV_NO_PLUGIN_ID;
    }
    // The plug-in runs inside this process, so there is no library handle.
    return add_record(entry, file_path, nullptr);
}

// All plug-ins start before any is enabled, as the real host does.
bool start_plugins() {
    host_state& s = detail::state();
    for (std::size_t i = 0; i < s.plugins.size(); ++i) {
        if (!s.plugins[i]->started) start(*s.plugins[i]);
    }
    // Enables each plug-in that neither failed nor stopped. The result is true only if every
    // plug-in ends enabled or stopped, so one failed start makes it false.
    bool all = true;
    for (std::size_t i = 0; i < s.plugins.size(); ++i) {
        plugin_rec& p = *s.plugins[i];
        if (!p.failed && !p.stopped && !p.enabled) enable(p);
        all = all && (p.enabled || p.stopped);
    }
    return all;
}

void stop_plugins() {
    host_state& s = detail::state();
    // Runs in reverse load order. Flags are updated before each call, so SDK calls made from
    // disable or stop already see the new state.
    for (std::size_t i = s.plugins.size(); i-- > 0;) {
        plugin_rec& p = *s.plugins[i];
        if (!p.started || p.failed || p.stopped) continue;
        plugin_scope scope(p.id);
        if (p.enabled) {
            p.enabled = false;
            p.entry.disable();
        }
        p.stopped = true;
        p.entry.stop();
    }
}

// Sent in load order, only to enabled plug-ins, with the host as the sender.
void send_message(int message, void* param) {
    host_state& s = detail::state();
    for (std::size_t i = 0; i < s.plugins.size(); ++i) {
        plugin_rec& p = *s.plugins[i];
        if (!p.enabled) continue;
        plugin_scope scope(p.id);
        p.entry.receive(SKV_HOST_PLUGIN_ID, message, param);
    }
}

void set_browser(browser_state browser) { detail::state().browser = browser; }

const std::vector<std::string>& browser_received() { return detail::state().browser_names; }

}  // namespace skv_host
