// An image file opened for decoding: only a path that names a regular file is opened, so that a
// named pipe or a device is never opened, waited on or read.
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
