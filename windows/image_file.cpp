#include "windows/image_file.h"

#if defined(_WIN32)
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace flwnd {

namespace {

ImageFile Refused(std::string why) {
    ImageFile refused;
    refused.refusal = std::move(why);
    return refused;
}

}  // namespace

#if defined(_WIN32)

ImageFile OpenImageFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return Refused("can't fopen");  // the decoder's own words
    ImageFile opened;
    opened.file.reset(file);
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
        return Refused("not a regular file");
    opened.size = static_cast<uint64_t>(status.st_size);
    return opened;
}

#else

// Opened without waiting: a named pipe's open would wait for a writer. The check is made on
// what was opened, so the path cannot change in between.
ImageFile OpenImageFile(const std::string& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return Refused("can't fopen");  // the decoder's own words
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return Refused("not a regular file");
    }
    const int flags = fcntl(descriptor, F_GETFL);
    std::FILE* file = flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr
                                                                                          : fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        return Refused("can't fopen");
    }
    ImageFile opened;
    opened.file.reset(file);
    opened.size = static_cast<uint64_t>(status.st_size);
    return opened;
}

#endif

}  // namespace flwnd
