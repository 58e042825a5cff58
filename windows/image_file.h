// An image file opened for decoding: opened once, and taken only when what was opened is a
// regular file, so that a named pipe or a device never holds the host waiting or reading.
#pragma once

#include <cstdint>
#include <string>

#include "core/platform_file.h"

namespace flwnd {

struct ImageFile {
    unique_file file;     // null when refused
    uint64_t size = 0;    // of the file that was opened
    std::string refusal;  // why it was refused
};

ImageFile OpenImageFile(const std::string& path);

}  // namespace flwnd
