// Opening files by UTF-8 path. Windows wants the path as UTF-16 and the wide open;
// elsewhere the UTF-8 bytes are the path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

std::wstring utf8_to_wide(const std::string& text);
FILE* open_utf8_path(const std::string& path, const char* mode);
// The length in bytes of an open regular file; -1 for anything else (a folder, a device),
// whose seek end means nothing.
int64_t regular_file_size(FILE* file);
// Opens for reading without waiting: opening a named pipe would wait for a writer. Null when
// it cannot be opened. What was opened may be anything: check it with regular_file_size.
FILE* open_utf8_path_for_reading(const std::string& path);

struct file_closer {
    void operator()(FILE* file) const { std::fclose(file); }
};
using unique_file = std::unique_ptr<FILE, file_closer>;
