#include "windows/gif_canvas.h"

#include <algorithm>

#include "windows/file_bytes.h"

namespace flwnd {

namespace {

bool HasGifSignature(FileBytes& in) {
    const bool gif8 = in.Byte() == 'G' && in.Byte() == 'I' && in.Byte() == 'F' && in.Byte() == '8';
    if (!gif8) return false;
    const uint32_t version = in.Byte();
    return (version == '7' || version == '9') && in.Byte() == 'a';
}

void SkipSubBlocks(FileBytes& in) {
    for (uint32_t length = in.Byte(); length != 0; length = in.Byte()) in.Skip(length);
}

std::string Size(uint64_t width, uint64_t height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::string GifCanvasRefusal(std::FILE* file) {
    std::rewind(file);
    FileBytes in(file);
    if (!HasGifSignature(in)) return "";
    const uint64_t width = in.LittleEndian16();
    const uint64_t height = in.LittleEndian16();
    const uint32_t flags = in.Byte();
    in.Skip(2);  // background, aspect
    if (flags & 0x80) in.Skip(3 * (uint64_t{2} << (flags & 7)));
    // Extensions until the first frame, as the decoder reads them; anything else ends it.
    for (uint32_t tag = in.Byte(); !in.Ended(); tag = in.Byte()) {
        if (tag == 0x2c) {
            in.Skip(4);  // the frame's place
            const uint64_t frame_width = in.LittleEndian16();
            const uint64_t frame_height = in.LittleEndian16();
            const uint64_t canvas = width * height;
            const uint64_t frame = std::min(frame_width * frame_height, canvas);
            if (canvas - frame <= std::max(frame, kMadeUpPixels)) return "";
            return "canvas too large for its first frame (" + Size(width, height) + " around " +
                   Size(frame_width, frame_height) + ")";
        }
        if (tag != 0x21) return "";
        // A graphic control block of its usual length is read field by field; of another
        // length it is skipped without its sub-blocks.
        if (in.Byte() == 0xf9) {
            const uint32_t length = in.Byte();
            in.Skip(length);
            if (length != 4) continue;
        }
        SkipSubBlocks(in);
    }
    return "";
}

}  // namespace flwnd
