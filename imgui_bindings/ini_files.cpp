#include "imgui_bindings/ini_files.h"

#include <cstdio>

#include "core/platform_file.h"

namespace imgui_bind {

std::optional<std::string> ReadIniFile(const char* path) {
    const regular_file file = open_regular_file(path);
    if (!file.file || static_cast<std::uintmax_t>(file.size) > kMaxIniFileBytes) return std::nullopt;
    // No more than the size checked is read, should the file grow meanwhile.
    std::string text(static_cast<std::size_t>(file.size), '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.file.get());
    if (std::ferror(file.file.get())) return std::nullopt;
    text.resize(read);
    return text;
}

}  // namespace imgui_bind
