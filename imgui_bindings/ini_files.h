// Which files LoadIniSettingsFromDisk reads. A settings file is read whole, in one piece of
// memory of its size (Dear ImGui's own reader would take a folder's size as 2^63 - 1). Only a
// regular file of at most kMaxIniFileBytes is loaded; a path that names anything else (a
// folder, a pipe, a device) or a larger file loads nothing, as a file that cannot be opened
// does. Such a path is not opened at all, and the file opened must be the one checked, so a
// path changed meanwhile cannot slip anything else in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace imgui_bind {

// Dear ImGui's settings of hundreds of windows and tables take a few hundred kilobytes.
inline constexpr std::uintmax_t kMaxIniFileBytes = std::uintmax_t{16} << 20;

// The whole text of a loadable file; nullopt when it is not one or cannot be read. The path
// is UTF-8, as Dear ImGui takes it.
std::optional<std::string> ReadIniFile(const char* path);

}  // namespace imgui_bind
