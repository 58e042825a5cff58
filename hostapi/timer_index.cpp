/*
 * Indexes timers by their function and reference value in a hash map that is built on first use
 * and lives for the program. Lookups and inserts hash the pair once. An insert keeps an existing
 * mapping for a repeated pair, and an erase removes a key only while it still maps to that entry.
 */
#include "hostapi/timer_index.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace {

struct timer_key {
    timer_fn fn;
    void* ref;
    bool operator==(const timer_key&) const = default;
};

struct timer_key_hash {
    size_t operator()(const timer_key& key) const {
        const size_t fn = std::hash<uintptr_t>{}(reinterpret_cast<uintptr_t>(key.fn));
        const size_t ref = std::hash<void*>{}(key.ref);
        return fn ^ (ref + 0x9e3779b97f4a7c15ULL + (fn << 6) + (fn >> 2));
    }
};

std::unordered_map<timer_key, timer_entry*, timer_key_hash>& index_by_key() {
    static std::unordered_map<timer_key, timer_entry*, timer_key_hash> index;
    return index;
}

}  // namespace

timer_entry* timer_index_find(timer_fn fn, void* ref) {
    const auto& index = index_by_key();
    const auto it = index.find({fn, ref});
    return it == index.end() ? nullptr : it->second;
}

void timer_index_insert(timer_entry* entry) { index_by_key().emplace(timer_key{entry->fn, entry->ref}, entry); }

void timer_index_erase(const timer_entry* entry) {
    auto& index = index_by_key();
    const auto it = index.find({entry->fn, entry->ref});
    // An entry that was never inserted, or was shadowed by another under the same pair, leaves the
    // index as it is.
    if (it != index.end() && it->second == entry) index.erase(it);
}
