/*
 * Opens a path through open_regular_file and folds its result into an ImageFile, whose refusal
 * text the caller reports when the file is null.
 */
#include "windows/image_file.h"

namespace flwnd {

namespace {

ImageFile Refused(std::string why) {
    ImageFile refused;
    refused.refusal = std::move(why);
    return refused;
}

}  // namespace

ImageFile OpenImageFile(const std::string& path) {
    regular_file opened = open_regular_file(path);
    if (opened.refusal == file_refusal::cannot_open) return Refused("can't fopen");  // the decoder's own words
    // Every other refusal reads as this one message.
    if (!opened.file) return Refused("not a regular file");
    ImageFile image;
    image.file = std::move(opened.file);
    image.size = static_cast<uint64_t>(opened.size);
    return image;
}

}  // namespace flwnd
