#include "windows/image_file.h"

namespace flwnd {

namespace {

ImageFile Refused(std::string why) {
    ImageFile refused;
    refused.refusal = std::move(why);
    return refused;
}

}  // namespace

// The check is made on what was opened, so the path cannot change in between.
ImageFile OpenImageFile(const std::string& path) {
    ImageFile opened;
    opened.file.reset(open_utf8_path_for_reading(path));
    if (!opened.file) return Refused("can't fopen");  // the decoder's own words
    const int64_t size = regular_file_size(opened.file.get());
    if (size < 0) return Refused("not a regular file");
    opened.size = static_cast<uint64_t>(size);
    return opened;
}

}  // namespace flwnd
