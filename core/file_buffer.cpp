#include "core/file_buffer.h"

#include <cstdio>
#include <new>

#include "core/platform_file.h"

namespace {
// No script comes near this; a larger size is a file that is not a script, and asking for
// its buffer would only fail (or, for a size near the top of the range, abort).
constexpr int64_t largest_script_bytes = int64_t{1} << 30;
}  // namespace

// Only a regular file is read (a folder, a pipe or a device reads as no file), and its size
// is checked before any buffer is asked for.
file_buffer::file_buffer(const std::string& path) {
    const regular_file file = open_regular_file(path);
    if (!file.file || file.size > largest_script_bytes) return;
    // new char[0] is a valid pointer, so an empty file reads as valid.
    const auto length = static_cast<size_t>(file.size);
    data_ = new (std::nothrow) char[length];
    size_ = data_ ? file.size : 0;
    if (data_ && std::fread(data_, 1, length, file.file.get()) != length) {
        delete[] data_;  // a short read is no file content
        data_ = nullptr;
        size_ = 0;
    }
}

file_buffer::~file_buffer() { delete[] data_; }
