// Which files LoadIniSettingsFromDisk may read. Dear ImGui seeks to a file's end to learn its
// size and then asks for that much memory at once: a folder answers with 2^63 - 1, and any
// other file is read whole. Only a regular file of at most kMaxIniFileBytes is loaded; a
// path that names anything else (a folder, a pipe, a device) or a larger file loads nothing,
// as a file that cannot be opened does.
#pragma once

#include <cstdint>

namespace imgui_bind {

// Dear ImGui's settings of hundreds of windows and tables take a few hundred kilobytes.
inline constexpr std::uintmax_t kMaxIniFileBytes = std::uintmax_t{16} << 20;

// The path is UTF-8, as Dear ImGui takes it.
bool IsLoadableIniFile(const char* path);

}  // namespace imgui_bind
