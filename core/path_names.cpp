/*
 * Finds where a path's file name starts, after its last slash or backslash.
 */
#include "core/file_buffer.h"

size_t path_file_name(const std::string& path) {
    size_t pos = path.find_last_of("/\\");
    return pos == std::string::npos ? 0 : pos + 1;
}

size_t path_dir_length(const std::string& path) { return path_file_name(path); }
