// What a Radiance HDR file's pixel data takes, walked as the image decoder reads it. The
// decoder allocates 16 bytes a pixel first; pixels stored flat take 4 bytes each, and it
// reads them one by one, making up what a short file lacks: a small file claiming a large
// image would otherwise cost a gigabyte and seconds. Run-length scanlines are walked to their
// end, so a file that ends inside them is refused with its own reason.
#pragma once

#include <cstdio>
#include <optional>

#include "windows/image_layout.h"

namespace flwnd {

// Read from the start of the file; its position is left wherever reading stopped. Nothing for
// files that are no HDR and for those the decoder refuses itself before it reads a pixel, or
// at a run it finds corrupt.
std::optional<PixelDataClaim> ReadHdrPixelDataClaim(std::FILE* file);

}  // namespace flwnd
