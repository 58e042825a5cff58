#include "windows/jpeg_scans.h"

#include <algorithm>

#include "windows/file_bytes.h"

namespace flwnd {

namespace {

constexpr uint32_t kNoMarker = 0xff;

bool IsFrame(uint32_t marker) { return marker == 0xc0 || marker == 0xc1 || marker == 0xc2; }
bool IsRestart(uint32_t marker) { return marker >= 0xd0 && marker <= 0xd7; }

// As the decoder reads a marker where one is due: none unless the next byte is 0xff.
uint32_t Marker(FileBytes& in) {
    uint32_t x = in.Byte();
    if (x != 0xff) return kNoMarker;
    while (x == 0xff && !in.Ended()) x = in.Byte();
    return in.Ended() ? kNoMarker : x;
}

// Past entropy-coded data: the first 0xff that is neither a stuffed zero nor a restart.
uint32_t MarkerAfterScan(FileBytes& in) {
    while (!in.Ended()) {
        if (in.Byte() != 0xff) continue;
        uint32_t x = 0xff;
        while (x == 0xff && !in.Ended()) x = in.Byte();
        if (!in.Ended() && x != 0 && !IsRestart(x)) return x;
    }
    return kNoMarker;
}

// The segments the decoder reads and goes on after; false for any other marker, where it stops.
bool SkipSegment(FileBytes& in, uint32_t marker) {
    const bool known = marker == 0xc4 || marker == 0xdb || marker == 0xdd || marker == 0xfe ||
                       (marker >= 0xe0 && marker <= 0xef);
    if (!known) return false;
    const uint32_t length = in.BigEndian16();
    if (length < 2) return false;
    in.Skip(length - 2);
    return !in.Ended();
}

struct Component {
    uint32_t id = 0;
    uint64_t h = 1, v = 1;
    uint64_t blocks = 0;  // of the component alone, as a one-component scan walks them
};

struct Frame {
    int count = 0;
    Component components[4];
    uint64_t mcus = 0;  // as a scan of several components walks them
};

bool ReadFrame(FileBytes& in, Frame& frame) {
    in.Skip(3);  // length, precision
    const uint64_t height = in.BigEndian16();
    const uint64_t width = in.BigEndian16();
    frame.count = static_cast<int>(in.Byte());
    if (frame.count != 1 && frame.count != 3 && frame.count != 4) return false;
    uint64_t h_max = 1;
    uint64_t v_max = 1;
    for (int i = 0; i < frame.count; ++i) {
        Component& c = frame.components[i];
        c.id = in.Byte();
        const uint32_t factors = in.Byte();
        c.h = std::max<uint64_t>(factors >> 4, 1);
        c.v = std::max<uint64_t>(factors & 15, 1);
        in.Byte();  // quantisation table
        h_max = std::max(h_max, c.h);
        v_max = std::max(v_max, c.v);
    }
    for (int i = 0; i < frame.count; ++i) {
        Component& c = frame.components[i];
        const uint64_t x = (width * c.h + h_max - 1) / h_max;
        const uint64_t y = (height * c.v + v_max - 1) / v_max;
        c.blocks = ((x + 7) / 8) * ((y + 7) / 8);
    }
    frame.mcus = ((width + 8 * h_max - 1) / (8 * h_max)) * ((height + 8 * v_max - 1) / (8 * v_max));
    return !in.Ended();
}

// The blocks one scan walks; 0 for a scan header the decoder refuses.
uint64_t ScanBlocks(FileBytes& in, const Frame& frame) {
    const uint32_t length = in.BigEndian16();
    const uint32_t count = in.Byte();
    if (count < 1 || count > 4 || static_cast<int>(count) > frame.count || length != 6 + 2 * count) return 0;
    uint64_t one = 0;
    uint64_t per_mcu = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = in.Byte();
        in.Byte();  // Huffman tables
        const Component* c = std::find_if(frame.components, frame.components + frame.count,
                                          [id](const Component& each) { return each.id == id; });
        if (c == frame.components + frame.count) return 0;
        one = c->blocks;
        per_mcu += c->h * c->v;
    }
    in.Skip(3);  // spectral selection, successive approximation
    return count == 1 ? one : frame.mcus * per_mcu;
}

}  // namespace

JpegScans CountJpegScans(std::FILE* file) {
    std::rewind(file);
    FileBytes in(file);
    JpegScans counted;
    if (Marker(in) != 0xd8) return counted;
    uint32_t marker = Marker(in);
    while (!IsFrame(marker)) {
        if (!SkipSegment(in, marker)) return counted;
        do marker = Marker(in);
        while (marker == kNoMarker && !in.Ended());
    }
    Frame frame;
    if (!ReadFrame(in, frame)) return counted;
    for (marker = Marker(in); marker != 0xd9 && !in.Ended();) {
        if (marker == 0xda) {
            const uint64_t blocks = ScanBlocks(in, frame);
            if (blocks == 0) break;
            ++counted.scans;
            counted.blocks_walked += blocks;
            marker = MarkerAfterScan(in);
        } else if (marker == 0xdc) {  // the number of lines, checked and passed over
            in.Skip(4);
            marker = Marker(in);
        } else {
            if (!SkipSegment(in, marker)) break;
            marker = Marker(in);
        }
    }
    return counted;
}

}  // namespace flwnd
