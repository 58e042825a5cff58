// The registry of datarefs: finding, binding, creating, announcing and clearing entries.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "hostapi/dataref_accessors.h"
#include "hostapi/dataref_convert.h"
#include "hostapi/dataref_index.h"
#include "hostapi/datarefs.h"
#include "hostapi/namespace_read.h"

dataref_entry* g_dataref_list = nullptr;

namespace {

constexpr int browser_add_dataref_message = 0x01000000;
constexpr const char* browser_signature = "skyvardsdk.examples.RefBrowser";

// Names are unique in the list, so the index gives the one entry a walk would find.
dataref_entry* find_entry(const std::string& name) { return dref_index_find(name); }

dataref_entry* push_front_entry(const std::string& name) {
    auto entry = std::make_unique<dataref_entry>();
    entry->name = name;
    dref_index_insert(entry.get());  // first, so a failure leaves the list as it was
    entry->next = g_dataref_list;
    g_dataref_list = entry.get();
    return entry.release();
}

int types_for_code(int type_code) {
    switch (type_code) {
        case 1: return skvType_Int | skvType_Float | skvType_Double;
        case 2: return skvType_FloatArray | skvType_IntArray;
        case 3: return skvType_Data;
        default: return 0;
    }
}

// Binds "base[index]" to one element of the host array base.
void resolve_element(dataref_entry* entry) {
    const std::string& name = entry->name;
    const size_t open = name.find('[');
    const size_t close = name.find(']');
    if (open == std::string::npos || close == std::string::npos) return;
    if (open == 0 || close <= open + 1) return;
    const std::string base = name.substr(0, open);
    SKVDataRef ref = SKVFindDataRef(base.c_str());
    if (!ref) return;
    const int types = SKVGetDataRefTypes(ref);
    if (!(types & (skvType_FloatArray | skvType_IntArray))) return;
    const int index = dref_parse_int(std::string_view(name).substr(open + 1, close - open - 1));
    if (index < 0) return;
    entry->ref = ref;
    entry->types = types;
    entry->index = index;
}

void register_accessors(dataref_entry* entry, int writable) {
    const int t = entry->types;
    const auto has = [t](int bit) { return (t & bit) != 0; };
    entry->ref = SKVRegisterDataAccessor(
        entry->name.c_str(), t, writable,
        has(skvType_Int) ? dref_read_i : nullptr, has(skvType_Int) ? dref_write_i : nullptr,
        has(skvType_Float) ? dref_read_f : nullptr, has(skvType_Float) ? dref_write_f : nullptr,
        has(skvType_Double) ? dref_read_d : nullptr, has(skvType_Double) ? dref_write_d : nullptr,
        has(skvType_IntArray) ? dref_read_vi : nullptr, has(skvType_IntArray) ? dref_write_vi : nullptr,
        has(skvType_FloatArray) ? dref_read_vf : nullptr,
        has(skvType_FloatArray) ? dref_write_vf : nullptr,
        has(skvType_Data) ? dref_read_bytes : nullptr, has(skvType_Data) ? dref_write_bytes : nullptr,
        entry, entry);
}

// Unbound, or bound to a host dataref that nobody serves any more: the orphan that an earlier
// load's dataref leaves behind, which the host still finds by name. Its owner, often a module
// that loads after the finder, may create it again, so such an entry still awaits its definition.
bool awaits_definition(const dataref_entry* entry) {
    return !entry->ref || (!entry->owned && !SKVIsDataRefGood(entry->ref));
}

// Elements of the name that were found before anyone had the array (unbound, or bound to an
// orphan of an earlier load) bind to the array now that it exists.
void bind_waiting_elements(const std::string& base) {
    const std::string prefix = base + "[";
    for (dataref_entry* entry = g_dataref_list; entry; entry = entry->next)
        if (!entry->owned && entry->name.starts_with(prefix)) dref_resolve(entry);
}

// The browsing plug-in's id, or -1 when it is absent or cannot take announcements.
SKVPluginID browser_plugin() {
    const SKVPluginID id = SKVFindPluginBySignature(browser_signature);
    if (id == SKV_NO_PLUGIN_ID || SKVIsPluginEnabled(id)) return id;
    log_message(nullptr, "WARNING: can't register drefs - RBR is not enabled.\n");
    return SKV_NO_PLUGIN_ID;
}

}  // namespace

void dref_resolve(dataref_entry* entry) {
    SKVDataRef ref = SKVFindDataRef(entry->name.c_str());
    if (ref) {
        entry->ref = ref;
        entry->index = -1;
        entry->types = SKVGetDataRefTypes(ref);
        return;
    }
    resolve_element(entry);
}

dataref_entry* dref_find(const std::string& name) {
    if (dataref_entry* entry = find_entry(name)) return entry;
    dataref_entry* entry = push_front_entry(name);
    dref_resolve(entry);
    return entry;
}

dataref_entry* dref_create(lua_State* L, const std::string& name, int type_code, int array_size,
                           int writable, dataref_notify_fn notify_fn, void* notify_ref) {
    const int types = types_for_code(type_code);
    dataref_entry* entry = find_entry(name);
    if (entry && (entry->owned || !awaits_definition(entry))) {
        log_message(L, "ERROR: %s is already a dataref.\n", name.c_str());
        return nullptr;
    }
    if (name.find('[') != std::string::npos) {
        log_message(L, "ERROR: %s contains brackets in its name.\n", name.c_str());
        return nullptr;
    }
    SKVDataRef existing = SKVFindDataRef(name.c_str());
    if (existing && SKVIsDataRefGood(existing)) {
        log_message(L, "ERROR: %s is used by another plugin.\n", name.c_str());
        return nullptr;
    }
    // Everything that may fail for want of memory comes first, so a failure leaves neither an
    // entry nor a host dataref behind.
    std::vector<double> elements(type_code == 2 ? static_cast<size_t>(std::max(array_size, 0)) : 0, 0.0);
    if (!entry) entry = push_front_entry(name);
    entry->index = -1;
    entry->owned = 1;
    entry->notify_fn = notify_fn;
    entry->notify_ref = notify_ref;
    entry->number = 0.0;
    entry->types = types;
    entry->elements = std::move(elements);
    register_accessors(entry, writable);
    bind_waiting_elements(name);
    return entry;
}

void dref_publish_to_browser() {
    const SKVPluginID browser = browser_plugin();
    for (dataref_entry* entry = g_dataref_list; entry; entry = entry->next) {
        if (!entry->ref) dref_resolve(entry);
        if (entry->owned && browser != SKV_NO_PLUGIN_ID)
            SKVSendMessageToPlugin(browser, browser_add_dataref_message,
                                   const_cast<char*>(entry->name.c_str()));
    }
}

void dref_warn_undefined() {
    for (dataref_entry* entry = g_dataref_list; entry; entry = entry->next)
        if (awaits_definition(entry))
            log_message(nullptr, "WARNING: dataref %s is used but not defined.\n", entry->name.c_str());
}

void dref_cleanup_all() {
    while (dataref_entry* entry = g_dataref_list) {
        g_dataref_list = entry->next;
        dref_index_erase(entry);
        if (entry->ref && entry->owned) SKVUnregisterDataAccessor(entry->ref);
        delete entry;
    }
    namespace_cache_clear();
}
