// Opening files by UTF-8 path. Windows wants the path as UTF-16 and the wide open;
// elsewhere the UTF-8 bytes are the path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

std::wstring utf8_to_wide(const std::string& text);

struct file_closer {
    void operator()(FILE* file) const { std::fclose(file); }
};
using unique_file = std::unique_ptr<FILE, file_closer>;

// Why a path gave no file to read.
enum class file_refusal { none, cannot_open, not_regular };

struct regular_file {
    unique_file file;  // null when refused
    int64_t size = 0;  // of the file that was opened
    file_refusal refusal = file_refusal::none;
};

// Opens a regular file for reading by UTF-8 path. A path that names anything else (a folder,
// a named pipe, a device) is refused without being opened: opening a pipe would wait for a
// writer, and opening some devices does something of its own. The opened file must still be
// the file checked, so a path changed in between gives nothing else either. An empty file is
// a regular file of size 0.
regular_file open_regular_file(const std::string& path);
