// An image file opened for decoding: opened once, and taken only when what was opened is a
// regular file, so that a named pipe or a device never holds the host waiting or reading.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace flwnd {

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ImageFile {
    std::unique_ptr<std::FILE, FileClose> file;  // null when refused
    uint64_t size = 0;                           // of the file that was opened
    std::string refusal;                         // why it was refused
};

// The path goes to the C runtime as it is.
ImageFile OpenImageFile(const std::string& path);

}  // namespace flwnd
