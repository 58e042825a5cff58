#include "windows/image_layout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "windows/file_bytes.h"
#include "windows/hdr_runs.h"

namespace flwnd {

namespace {

uint64_t SaturatedAdd(uint64_t a, uint64_t b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
uint64_t SaturatedMul(uint64_t a, uint64_t b) { return b != 0 && a > UINT64_MAX / b ? UINT64_MAX : a * b; }

// After "BM". Rows of 1 to 32 bits a pixel, each padded to 4 bytes; the padding of the last
// row is never read. The pixels start at the header's offset, and never inside the header.
std::optional<PixelDataClaim> BmpNeeds(FileBytes& in) {
    in.Skip(8);  // file size, reserved
    const auto offset = static_cast<int32_t>(in.LittleEndian32());
    const uint32_t header = in.LittleEndian32();
    if (offset < 0 || (header != 12 && header != 40 && header != 56 && header != 108 && header != 124))
        return std::nullopt;
    uint64_t width = 0;
    uint64_t height = 0;
    if (header == 12) {
        width = in.LittleEndian16();
        height = in.LittleEndian16();
    } else {
        width = in.LittleEndian32();
        height = static_cast<uint64_t>(std::llabs(static_cast<int32_t>(in.LittleEndian32())));  // negative: top-down rows
    }
    in.Skip(2);  // planes
    const uint32_t bits = in.LittleEndian16();
    const uint32_t compression = header == 12 ? 0 : in.LittleEndian32();
    if (compression != 0 && compression != 3) return std::nullopt;  // run-length and embedded: refused
    uint64_t row = 0;
    switch (bits) {
        case 1:
            row = (width + 7) / 8;
            break;
        case 4:
            row = (width + 1) / 2;
            break;
        case 8:
            row = width;
            break;
        case 16:
            row = 2 * width;
            break;
        case 24:
            row = 3 * width;
            break;
        case 32:
            row = 4 * width;
            break;
        default:
            return std::nullopt;
    }
    const uint64_t masks = compression == 3 && (header == 40 || header == 56) ? 12 : 0;
    const uint64_t first_pixel = std::max<uint64_t>(static_cast<uint64_t>(offset), 14 + header + masks);
    if (width == 0 || height == 0) return PixelDataClaim{first_pixel};
    const uint64_t stride = (row + 3) / 4 * 4;
    return PixelDataClaim{SaturatedAdd(SaturatedAdd(first_pixel, SaturatedMul(height - 1, stride)), row)};
}

bool IsTgaDepth(uint32_t bits) { return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// The first two bytes read already: the length of the image id and the colour-map type.
// Types 1 to 3 store every pixel; 9 to 11 store runs of at most 128 pixels, each run one
// count byte and at least one pixel.
std::optional<PixelDataClaim> TgaNeeds(FileBytes& in, uint32_t id_length, uint32_t colour_map) {
    const uint32_t type = in.Byte();
    const uint32_t map_first = in.LittleEndian16();
    const uint32_t map_length = in.LittleEndian16();
    const uint32_t map_bits = in.Byte();
    in.Skip(4);  // origin
    const uint64_t width = in.LittleEndian16();
    const uint64_t height = in.LittleEndian16();
    const uint32_t bits = in.Byte();
    const bool indexed = colour_map == 1;
    if (colour_map > 1 || width == 0 || height == 0) return std::nullopt;
    if (indexed ? (type != 1 && type != 9) || !IsTgaDepth(map_bits) || (bits != 8 && bits != 16)
                : (type != 2 && type != 3 && type != 10 && type != 11) || !IsTgaDepth(bits))
        return std::nullopt;
    uint64_t first_pixel = 18 + uint64_t{id_length};
    if (indexed) first_pixel += map_first + uint64_t{map_length} * ((map_bits + 7) / 8);
    const uint64_t pixel_bytes = (bits + 7) / 8;
    const uint64_t pixels = width * height;
    if (type < 8) return PixelDataClaim{first_pixel + pixels * pixel_bytes};
    return PixelDataClaim{first_pixel + (pixels + 127) / 128 * (1 + pixel_bytes)};
}

bool IsPnmSpace(uint32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whitespace and comments up to the next field, as the decoder skips them; `c` is the byte
// in hand.
void SkipPnmSpace(FileBytes& in, uint32_t& c) {
    for (;;) {
        while (!in.AtEnd() && IsPnmSpace(c)) c = in.Byte();
        if (in.AtEnd() || c != '#') return;
        while (!in.AtEnd() && c != '\n' && c != '\r') c = in.Byte();
    }
}

// Beyond INT_MAX the count stops, one past it.
uint64_t PnmNumber(FileBytes& in, uint32_t& c) {
    uint64_t value = 0;
    while (!in.AtEnd() && c >= '0' && c <= '9') {
        value = std::min<uint64_t>(value * 10 + (c - '0'), uint64_t{INT_MAX} + 1);
        c = in.Byte();
    }
    return value;
}

// After "P5" (grey) or "P6" (colour): width, height and largest value, then one byte of
// whitespace and the samples. A number beyond an int would overflow the decoder's own count:
// such a header needs more than any file holds.
std::optional<PixelDataClaim> PnmNeeds(FileBytes& in, uint32_t kind) {
    const uint64_t samples = kind == '6' ? 3 : 1;
    uint32_t c = in.Byte();
    SkipPnmSpace(in, c);
    const uint64_t width = PnmNumber(in, c);
    SkipPnmSpace(in, c);
    const uint64_t height = PnmNumber(in, c);
    SkipPnmSpace(in, c);
    const uint64_t largest = PnmNumber(in, c);
    if (std::max({width, height, largest}) > INT_MAX) return PixelDataClaim{UINT64_MAX};
    if (largest > 65535) return std::nullopt;
    if (largest > 255) return PixelDataClaim{0, "PNM of 16-bit samples not supported"};
    return PixelDataClaim{SaturatedAdd(in.Read(), SaturatedMul(width * height, samples))};
}

// Samples a pixel of a PNG colour type and depth holds, as the decoder takes them (also colour
// at fewer than 8 bits, which the format has not); 0 for a pair it refuses.
uint64_t PngSamples(uint32_t colour, uint32_t depth) {
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) return 0;
    switch (colour) {
        case 0:
            return 1;  // grey
        case 3:
            return depth != 16 ? 1 : 0;  // palette index
        case 2:
            return 3;  // RGB
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}

// The decoder inflates into a buffer of the size it computes as below, doubled when the data
// is longer (an interlaced image's is), and makes 4 samples of each pixel (16-bit ones first).
uint64_t PngLargestBlock(uint64_t width, uint64_t height, uint32_t depth, uint64_t samples, bool interlaced) {
    const uint64_t row = SaturatedAdd(SaturatedMul(width, depth), 7) / 8;
    const uint64_t inflated = SaturatedAdd(SaturatedMul(SaturatedMul(row, height), samples), height);
    const uint64_t pixels = SaturatedMul(SaturatedMul(width, height), depth == 16 ? 8 : 4);
    return std::max(interlaced ? SaturatedMul(inflated, 2) : inflated, pixels);
}

// After the 8-byte signature, the IHDR chunk. The pixels are deflated, and deflate gives at
// most 258 bytes for 2 bits (a match of the longest length at a 1-bit code and a 1-bit
// distance): the compressed data after the header takes at least 1/1032 of them.
std::optional<PixelDataClaim> PngNeeds(FileBytes& in) {
    in.Skip(6);
    const uint32_t length = in.BigEndian32();
    const uint32_t type = in.BigEndian32();
    if (length != 13 || type != 0x49484452) return std::nullopt;  // "IHDR"
    const uint64_t width = in.BigEndian32();
    const uint64_t height = in.BigEndian32();
    const uint32_t depth = in.Byte();
    const uint64_t samples = PngSamples(in.Byte(), depth);
    if (samples == 0) return std::nullopt;
    in.Skip(2);  // compression, filter
    const bool interlaced = in.Byte() != 0;
    const uint64_t pixel_bytes = SaturatedMul(SaturatedMul(width, height), samples * depth) / 8;
    constexpr uint64_t kSignatureAndHeader = 8 + 25;
    return PixelDataClaim{kSignatureAndHeader + pixel_bytes / 1032, nullptr,
                          PngLargestBlock(width, height, depth, samples, interlaced)};
}

// After "8B": RGB of 8 or 16 bits, up to 4 of its channels decoded, each stored whole or in
// runs. Stored whole a channel takes its pixels' samples; in runs, after a table of 2 bytes a
// row and channel, at least 2 bytes for every 128 of its pixels.
std::optional<PixelDataClaim> PsdNeeds(FileBytes& in) {
    if (in.BigEndian16() != 0x5053 || in.BigEndian16() != 1) return std::nullopt;  // "PS", version 1
    in.Skip(6);
    const uint64_t channels = in.BigEndian16();
    const uint64_t height = in.BigEndian32();
    const uint64_t width = in.BigEndian32();
    const uint32_t depth = in.BigEndian16();
    if (channels > 16 || (depth != 8 && depth != 16) || in.BigEndian16() != 3) return std::nullopt;
    // Colour-mode data, resources, layers: each a length and as many bytes. The decoder skips a
    // length past an int differently, left to the least size by pixels.
    for (int section = 0; section < 3; ++section) {
        const uint32_t length = in.BigEndian32();
        if (length > INT_MAX) return std::nullopt;
        in.Skip(length);
    }
    const uint32_t compression = in.BigEndian16();
    if (compression > 1) return std::nullopt;
    const uint64_t pixels = SaturatedMul(width, height);
    const uint64_t decoded = std::min<uint64_t>(channels, 4);
    if (compression == 0) return PixelDataClaim{SaturatedAdd(in.Read(), SaturatedMul(SaturatedMul(pixels, decoded), depth / 8))};
    const uint64_t table = SaturatedMul(SaturatedMul(height, channels), 2);
    const uint64_t runs = SaturatedMul((pixels + 127) / 128 * 2, decoded);
    return PixelDataClaim{SaturatedAdd(SaturatedAdd(in.Read(), table), runs)};
}

// Chunks from the first after IHDR, by their lengths, up to the first IDAT. The decoder
// copies each IDAT into a buffer it allocates for the first that is not empty: an empty one
// before it is copied from a null buffer.
bool FirstImageDataIsEmpty(std::FILE* file) {
    if (std::fseek(file, 8 + 25, SEEK_SET) != 0) return false;
    FileBytes in(file);
    for (;;) {
        const uint32_t length = in.BigEndian32();
        const uint32_t type = in.BigEndian32();
        if (in.AtEnd() && type == 0) return false;
        if (type == 0x49444154) return length == 0;  // "IDAT"
        if (type == 0x49454e44) return false;        // "IEND"
        if (std::fseek(file, static_cast<long>(length) + 4, SEEK_CUR) != 0) return false;
    }
}

}  // namespace

std::optional<PixelDataClaim> ReadPixelDataClaim(std::FILE* file) {
    FileBytes in(file);
    const uint32_t first = in.Byte();
    const uint32_t second = in.Byte();
    if (first == 'B' && second == 'M') return BmpNeeds(in);
    if (first == 0x89 && second == 'P') {
        std::optional<PixelDataClaim> claim = PngNeeds(in);
        if (FirstImageDataIsEmpty(file)) {
            if (!claim) claim = PixelDataClaim{};
            claim->refusal = "PNG with an empty first IDAT chunk not supported";
        }
        return claim;
    }
    if (first == 'P' && (second == '5' || second == '6')) return PnmNeeds(in, second);
    if (first == '#' && second == '?') return ReadHdrPixelDataClaim(file);
    if (first == '8' && second == 'B') return PsdNeeds(in);
    // TGA has no mark: the decoder tries it last, and every other format's second byte is
    // above 1.
    if (second <= 1) return TgaNeeds(in, first, second);
    return std::nullopt;
}

}  // namespace flwnd
