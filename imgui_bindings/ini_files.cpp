#include "imgui_bindings/ini_files.h"

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/platform_file.h"

namespace imgui_bind {

namespace {

std::filesystem::path Utf8Path(const char* path) {
    const std::string_view text(path);
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// Opening some devices has effects of its own (a serial line's, a tape's): a path that does
// not name a regular file now is not opened at all.
bool NamesARegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && !error;
}

}  // namespace

std::optional<std::string> ReadIniFile(const char* path) {
    if (!NamesARegularFile(Utf8Path(path))) return std::nullopt;
    const unique_file file(open_utf8_path_for_reading(path));
    if (!file) return std::nullopt;
    const int64_t size = regular_file_size(file.get());
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxIniFileBytes) return std::nullopt;
    // No more than the size checked is read, should the file grow meanwhile.
    std::string text(static_cast<std::size_t>(size), '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) return std::nullopt;
    text.resize(read);
    return text;
}

}  // namespace imgui_bind
