// Features, the path separator and the user's aircraft.
#include "host_state.h"

using namespace skv_host::detail;

namespace {
constexpr std::size_t k_path_size = 512;
}

SKV_API void SKVEnableFeature(const char* feature, int enable) {
    if (feature != nullptr) state().features[feature] = enable != 0;
}

SKV_API const char* SKVGetDirectorySeparator(void) { return "/"; }

// The path is the model file's full path, as the real host gives it.
SKV_API void SKVGetNthAircraftModel(int index, char* out_file_name, char* out_path) {
    const std::string& path = state().aircraft_path;
    const bool known = index == 0 && !path.empty();
    const std::size_t slash = path.find_last_of('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    copy_out(out_file_name, k_path_size, known ? file : std::string());
    copy_out(out_path, k_path_size, known ? path : std::string());
}

namespace skv_host {

void set_aircraft(const std::string& model_path) { state().aircraft_path = model_path; }

bool feature_enabled(const std::string& name) {
    auto it = state().features.find(name);
    return it != state().features.end() && it->second;
}

}  // namespace skv_host
