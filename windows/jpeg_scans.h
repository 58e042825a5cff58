// The scans of a JPEG file, counted as the image decoder will meet them. Each scan walks
// every block of its components, whether or not the file holds data for them: a file of a
// few hundred scan headers would cost a minute of decoding.
#pragma once

#include <cstdint>
#include <cstdio>

namespace flwnd {

struct JpegScans {
    int scans = 0;
    uint64_t blocks_walked = 0;  // by all scans together
};

// Read from the start of the file; nothing counted for files that are no JPEG or that end
// before their frame.
JpegScans CountJpegScans(std::FILE* file);

}  // namespace flwnd
