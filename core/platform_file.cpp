#include "core/platform_file.h"

#ifdef _WIN32
#include <sys/stat.h>
#include <windows.h>

std::wstring utf8_to_wide(const std::string& text) {
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

FILE* open_utf8_path(const std::string& path, const char* mode) {
    return _wfopen(utf8_to_wide(path).c_str(), utf8_to_wide(mode).c_str());
}

FILE* open_utf8_path_for_reading(const std::string& path) { return open_utf8_path(path, "rb"); }

int64_t regular_file_size(FILE* file) {
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return -1;
    return info.st_size;
}

#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr wchar_t replacement_char = 0xFFFD;

// Length of the sequence a lead byte starts, and the bits it carries; 0 for a stray byte.
int sequence_length(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) { bits = lead; return 1; }
    if ((lead & 0xE0) == 0xC0) { bits = lead & 0x1F; return 2; }
    if ((lead & 0xF0) == 0xE0) { bits = lead & 0x0F; return 3; }
    if ((lead & 0xF8) == 0xF0) { bits = lead & 0x07; return 4; }
    return 0;
}

bool is_valid_code_point(char32_t c, int length) {
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}
}  // namespace

// Here wchar_t holds a whole code point; malformed input becomes U+FFFD, as on Windows.
std::wstring utf8_to_wide(const std::string& text) {
    std::wstring wide;
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        int length = sequence_length(static_cast<unsigned char>(text[i]), c);
        int taken = 1;
        while (length > 1 && taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        bool whole = length > 0 && taken == length && is_valid_code_point(c, length);
        wide.push_back(whole ? static_cast<wchar_t>(c) : replacement_char);
        i += taken;
    }
    return wide;
}

FILE* open_utf8_path(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// Non-blocking only for the open itself (nor does a terminal become the controlling one);
// reading then waits as usual.
FILE* open_utf8_path_for_reading(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    const int flags = fcntl(descriptor, F_GETFL);
    FILE* file = flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : fdopen(descriptor, "rb");
    if (file == nullptr) close(descriptor);
    return file;
}

int64_t regular_file_size(FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

#endif
