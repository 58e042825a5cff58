// A GIF's canvas against its first frame, the one a load decodes. The decoder makes up every
// canvas pixel outside that frame and walks the whole canvas a few times doing it: a 1 x 1
// frame on an 8192 x 8192 canvas costs seconds and 600 MB for one stored pixel.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace flwnd {

// Canvas pixels that a GIF may leave to the decoder however small its first frame: a
// megapixel costs a few milliseconds.
inline constexpr uint64_t kMadeUpPixels = uint64_t{1} << 20;

// Why the file may not be decoded, or "" when it may (also for files that are no GIF or that
// the decoder refuses itself): its canvas leaves more pixels outside the first frame than
// that frame holds, and more than kMadeUpPixels.
std::string GifCanvasRefusal(std::FILE* file);

}  // namespace flwnd
