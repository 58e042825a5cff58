// What an image file's header says its pixel data takes, for the formats whose header fixes
// it: BMP (the decoder reads no compressed BMP), TGA, binary PNM and PSD; for PNG a bound from
// deflate's best ratio; for HDR a walk of its pixel data (windows/hdr_runs.h). The decoder allocates the whole image before it reads a pixel, and
// fills the pixels a short file lacks with zeros or leaves them unset, so a few bytes of
// header could otherwise claim a gigabyte.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace flwnd {

struct PixelDataClaim {
    // The least size a file with this header needs for the decoder to read every pixel from
    // it; saturates at UINT64_MAX. For run-length TGA and for PNG a lower bound: every 128
    // pixels take one packet at least, and deflate packs at most 1032 bytes into one; for a
    // PSD in runs, every 128 pixels of a channel take 2 bytes at least.
    uint64_t bytes_needed = 0;
    // Why the decoder must not be given the file even when it is whole, or null: it reads
    // PNM samples of 16 bits past the end of its own buffer when it converts them to RGBA.
    const char* refusal = nullptr;
    // The largest block of memory the decoder needs for the file, when its layout tells: for
    // PNG the inflated data (which the decoder would otherwise grow without end) or the
    // pixels, whichever is larger. 0 when not told.
    uint64_t largest_block = 0;
};

// Read from the start of the file; its position is left wherever reading stopped. Nothing
// for other formats and for headers the decoder refuses itself.
std::optional<PixelDataClaim> ReadPixelDataClaim(std::FILE* file);

}  // namespace flwnd
