#include "imgui_bindings/ini_files.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace imgui_bind {

namespace {

std::filesystem::path Utf8Path(const char* path) {
    const std::string_view text(path);
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// The size of a loadable file; nullopt for any other path.
std::optional<std::uintmax_t> LoadableSize(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxIniFileBytes) return std::nullopt;
    return size;
}

}  // namespace

std::optional<std::string> ReadIniFile(const char* path) {
    const std::filesystem::path file = Utf8Path(path);
    const std::optional<std::uintmax_t> size = LoadableSize(file);
    if (!size) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // No more than the size checked is read, should the file grow meanwhile.
    std::string text(static_cast<std::size_t>(*size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

}  // namespace imgui_bind
