/*
 * Lists the .svp files in the 64 folder of each entry under FOLDER/plugins, then sorts them, so
 * the result doesn't depend on the order the directory gives.
 */
#include "plugin_search.h"

#include <algorithm>
#include <filesystem>

namespace skyvard {

namespace fs = std::filesystem;

namespace {

// A folder that is missing or can't be read, or that fails partway through, gives what was read so
// far instead of throwing.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        out.push_back(it->path());
    }
    return out;
}

}  // namespace

std::vector<std::string> find_plugins(const std::string& aircraft_folder) {
    std::vector<std::string> found;
    for (const fs::path& plugin : entries(fs::path(aircraft_folder) / "plugins")) {
        for (const fs::path& file : entries(plugin / "64")) {
            std::error_code error;
            if (file.extension() == ".svp" && fs::is_regular_file(file, error)) found.push_back(file.string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace skyvard
