// A whole file read into memory.
#pragma once

#include <cstdint>
#include <string>

class file_buffer {
public:
    explicit file_buffer(const std::string& path);
    ~file_buffer();
    file_buffer(const file_buffer&) = delete;
    file_buffer& operator=(const file_buffer&) = delete;

    bool valid() const { return data_ != nullptr; }
    int64_t size() const { return size_; }
    const char* data() const { return data_; }

private:
    char* data_ = nullptr;
    int64_t size_ = 0;
};

// Position just after the last '/' or '\', or 0.
size_t path_file_name(const std::string& path);
size_t path_dir_length(const std::string& path);
