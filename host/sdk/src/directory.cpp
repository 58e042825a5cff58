// Folder listing, sorted by name so that every run sees the same order.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host_state.h"

namespace {

namespace detail = skv_host::detail;

bool list_folder(const char* path, std::vector<std::string>& names) {
    std::error_code error;
    std::filesystem::directory_iterator it(path, error);
    if (error) return false;
    for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) return false;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return true;
}

// A plug-in walks a folder by asking for entry 0, 1, 2 ... in turn, so the folder is read
// and sorted once per walk: the listing is kept, and made anew when entry 0 is asked for or
// another folder comes. A walk sees the folder as it was at its start.
const detail::folder_listing& listing_of(const char* path, int offset) {
    std::optional<detail::folder_listing>& last = detail::state().last_listing;
    if (!last || offset <= 0 || last->path != path) {
        last.emplace();
        last->path = path;
        last->listed = list_folder(path, last->names);
    }
    return *last;
}

}  // namespace

SKV_API int SKVGetDirectoryContents(const char* path, int offset, char* names, int names_size,
                                    char** indices, int index_count, int* out_total,
                                    int* out_returned) {
    const detail::folder_listing nothing;
    const detail::folder_listing& listing = path != nullptr ? listing_of(path, offset) : nothing;
    const std::vector<std::string>& entries = listing.names;
    const bool listed = listing.listed;
    const int total = static_cast<int>(entries.size());
    int returned = 0;
    const int first = std::clamp(offset, 0, total);
    if (names != nullptr && indices != nullptr) {
        std::size_t used = 0;
        for (int i = first; i < total && returned < index_count; ++i) {
            const std::string& name = entries[i];
            if (used + name.size() + 1 > static_cast<std::size_t>(std::max(names_size, 0))) break;
            std::memcpy(names + used, name.c_str(), name.size() + 1);
            indices[returned++] = names + used;
            used += name.size() + 1;
        }
    }
    if (out_total != nullptr) *out_total = total;
    if (out_returned != nullptr) *out_returned = returned;
    return listed && first + returned == total ? 1 : 0;
}
