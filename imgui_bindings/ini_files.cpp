#include "imgui_bindings/ini_files.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace imgui_bind {

bool IsLoadableIniFile(const char* path) {
    const std::string_view text(path);
    const std::filesystem::path file(std::u8string(text.begin(), text.end()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return !error && size <= kMaxIniFileBytes;
}

}  // namespace imgui_bind
