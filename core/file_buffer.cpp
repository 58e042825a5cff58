#include "core/file_buffer.h"

#include <cstdio>
#include <new>

#include "core/platform_file.h"

file_buffer::file_buffer(const std::string& path) {
    FILE* file = open_utf8_path(path, "rb");
    if (!file) return;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    if (length >= 0) {
        // new char[0] is a valid pointer, so an empty file reads as valid.
        data_ = new (std::nothrow) char[static_cast<size_t>(length)];
        size_ = data_ ? length : 0;
        if (data_ && std::fread(data_, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
            delete[] data_;  // a short read (a folder, say) is no file content
            data_ = nullptr;
            size_ = 0;
        }
    }
    std::fclose(file);
}

file_buffer::~file_buffer() { delete[] data_; }
