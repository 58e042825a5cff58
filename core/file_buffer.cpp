#include "core/file_buffer.h"

#include <cstdio>
#include <new>

#include "core/platform_file.h"

namespace {
// No script comes near this; a larger size is a file that is not a script, and asking for
// its buffer would only fail (or, for a size near the top of the range, abort).
constexpr int64_t largest_script_bytes = int64_t{1} << 30;
}  // namespace

// Only a regular file is read: a folder opens too, and its seek end reports a size near
// the largest offset, so the size is checked before any buffer is asked for.
file_buffer::file_buffer(const std::string& path) {
    FILE* file = open_utf8_path(path, "rb");
    if (!file) return;
    const int64_t length = regular_file_size(file);
    if (length >= 0 && length <= largest_script_bytes) {
        // new char[0] is a valid pointer, so an empty file reads as valid.
        data_ = new (std::nothrow) char[static_cast<size_t>(length)];
        size_ = data_ ? length : 0;
        if (data_ && std::fread(data_, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
            delete[] data_;  // a short read is no file content
            data_ = nullptr;
            size_ = 0;
        }
    }
    std::fclose(file);
}

file_buffer::~file_buffer() { delete[] data_; }
