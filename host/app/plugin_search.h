// Where skyvard finds an aircraft's plug-ins: FOLDER/plugins/*/64/*.svp.
#ifndef SKYVARD_PLUGIN_SEARCH_H
#define SKYVARD_PLUGIN_SEARCH_H

#include <string>
#include <vector>

namespace skyvard {

// The plug-in files of the aircraft folder, sorted by path.
std::vector<std::string> find_plugins(const std::string& aircraft_folder);

}  // namespace skyvard

#endif
