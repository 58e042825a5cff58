#include "hostapi/dataref_index.h"

#include <string>
#include <unordered_map>

#include "hostapi/datarefs.h"

namespace {

// The keys view the entries' own names: an entry keeps its address and its name for as long
// as it is in the list.
std::unordered_map<std::string_view, dataref_entry*>& index_by_name() {
    static std::unordered_map<std::string_view, dataref_entry*> index;
    return index;
}

}  // namespace

dataref_entry* dref_index_find(std::string_view name) {
    const auto& index = index_by_name();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

void dref_index_insert(dataref_entry* entry) { index_by_name().emplace(entry->name, entry); }

void dref_index_erase(const dataref_entry* entry) {
    auto& index = index_by_name();
    const auto it = index.find(entry->name);
    if (it != index.end() && it->second == entry) index.erase(it);
}
