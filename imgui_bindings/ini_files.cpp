#include "imgui_bindings/ini_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace imgui_bind {

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, CloseFile>;

std::filesystem::path Utf8Path(const char* path) {
    const std::string_view text(path);
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

#if defined(_WIN32)
OpenFile OpenForReading(const std::filesystem::path& file) { return OpenFile(_wfopen(file.c_str(), L"rb")); }

std::optional<std::uintmax_t> RegularFileSize(std::FILE* file) {
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG || info.st_size < 0)
        return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
}
#else
// Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
OpenFile OpenForReading(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    std::FILE* opened = fdopen(descriptor, "rb");
    if (opened == nullptr) close(descriptor);
    return OpenFile(opened);
}

std::optional<std::uintmax_t> RegularFileSize(std::FILE* file) {
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    return static_cast<std::uintmax_t>(info.st_size);
}
#endif

// Opening some devices has effects of its own (a serial line's, a tape's): a path that does
// not name a regular file now is not opened at all.
bool NamesARegularFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && !error;
}

}  // namespace

std::optional<std::string> ReadIniFile(const char* path) {
    const std::filesystem::path name = Utf8Path(path);
    if (!NamesARegularFile(name)) return std::nullopt;
    const OpenFile file = OpenForReading(name);
    if (!file) return std::nullopt;
    const std::optional<std::uintmax_t> size = RegularFileSize(file.get());
    if (!size || *size > kMaxIniFileBytes) return std::nullopt;
    // No more than the size checked is read, should the file grow meanwhile.
    std::string text(static_cast<std::size_t>(*size), '\0');
    const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
    if (std::ferror(file.get())) return std::nullopt;
    text.resize(read);
    return text;
}

}  // namespace imgui_bind
