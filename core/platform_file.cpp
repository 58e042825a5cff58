#include "core/platform_file.h"

#include <sys/stat.h>

namespace {
regular_file refused(file_refusal why) {
    regular_file nothing;
    nothing.refusal = why;
    return nothing;
}
}  // namespace

#ifdef _WIN32
#include <windows.h>

std::wstring utf8_to_wide(const std::string& text) {
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

regular_file open_regular_file(const std::string& path) {
    const std::wstring wide = utf8_to_wide(path);
    struct _stat64 checked;
    if (_wstat64(wide.c_str(), &checked) != 0) return refused(file_refusal::cannot_open);
    if ((checked.st_mode & _S_IFMT) != _S_IFREG) return refused(file_refusal::not_regular);
    unique_file file(_wfopen(wide.c_str(), L"rb"));
    if (!file) return refused(file_refusal::cannot_open);
    // No inode number here to compare; what was opened must still be a regular file.
    struct _stat64 opened;
    if (_fstat64(_fileno(file.get()), &opened) != 0 || (opened.st_mode & _S_IFMT) != _S_IFREG)
        return refused(file_refusal::not_regular);
    regular_file result;
    result.file = std::move(file);
    result.size = opened.st_size;
    return result;
}

#else
#include <fcntl.h>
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

regular_file open_regular_file(const std::string& path) {
    struct stat checked;
    if (stat(path.c_str(), &checked) != 0) return refused(file_refusal::cannot_open);
    if (!S_ISREG(checked.st_mode)) return refused(file_refusal::not_regular);
    // Should the path name a pipe by now, the open does not wait for its writer; nor does a
    // terminal become the controlling one.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return refused(file_refusal::cannot_open);
    struct stat opened;
    const bool same = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                      opened.st_dev == checked.st_dev && opened.st_ino == checked.st_ino;
    // Reading then waits as usual.
    const int flags = same ? fcntl(descriptor, F_GETFL) : -1;
    const bool blocking = flags >= 0 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) == 0;
    FILE* file = blocking ? fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        close(descriptor);
        return refused(same ? file_refusal::cannot_open : file_refusal::not_regular);
    }
    regular_file result;
    result.file.reset(file);
    result.size = opened.st_size;
    return result;
}

#endif
