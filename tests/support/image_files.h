// Image files made byte by byte: crafted headers for what a load may cost, and small whole
// files of the formats the decoder reads, for the tests and the image fuzzer alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ravlo_test {

// Little-endian fields.
inline std::string le(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// Big-endian fields.
inline std::string be(uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A BMP with a 40-byte info header, its pixels right after it, followed by `data` bytes.
inline std::string bmp(int32_t width, int32_t height, int bits, size_t data) {
    return "BM" + le(0, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(static_cast<uint32_t>(width), 4) +
           le(static_cast<uint32_t>(height), 4) + le(1, 2) + le(static_cast<uint32_t>(bits), 2) + le(0, 4) +
           std::string(20, '\0') + std::string(data, '\x7f');
}

// A TGA of `type` (2 true colour, 10 the same run-length coded) and no id or colour map.
inline std::string tga(int type, int width, int height, int bits, const std::string& data) {
    return le(0, 1) + le(0, 1) + le(static_cast<uint32_t>(type), 1) + std::string(5, '\0') + le(0, 4) +
           le(static_cast<uint32_t>(width), 2) + le(static_cast<uint32_t>(height), 2) +
           le(static_cast<uint32_t>(bits), 1) + le(0, 1) + data;
}

// A PNG of the given compressed data (no checksums: the decoder reads none).
inline std::string png_of(uint32_t width, uint32_t height, const std::string& depth_and_colour,
                          const std::string& zlib_data) {
    const std::string ihdr = be(width, 4) + be(height, 4) + depth_and_colour + std::string(3, '\0');
    return "\x89PNG\r\n\x1a\n" + be(13, 4) + "IHDR" + ihdr + be(0, 4) + be(static_cast<uint32_t>(zlib_data.size()), 4) +
           "IDAT" + zlib_data + be(0, 4) + be(0, 4) + "IEND" + be(0, 4);
}

// A PNG (8-bit RGBA unless told) whose compressed data is a zlib header and 4 bytes of a
// deflate block, then `padding` zeros.
inline std::string png(uint32_t width, uint32_t height, const std::string& depth_and_colour = "\x08\x06",
                       size_t padding = 0) {
    return png_of(width, height, depth_and_colour,
                  std::string("\x78\x9c\x63\x60\x00\x00", 6) + std::string(padding, '\0'));
}

// Deflate's fixed codes, written from the least significant bit as the format stores them.
class DeflateBits {
public:
    void Put(uint32_t bits, int count) {  // as they come, low bit first
        for (int i = 0; i < count; ++i) Bit((bits >> i) & 1);
    }
    void Code(uint32_t code, int count) {  // Huffman codes go highest bit first
        for (int i = count - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    std::string Done() {
        if (used_ != 0) out_ += static_cast<char>(byte_);
        return out_;
    }

private:
    void Bit(uint32_t bit) {
        byte_ |= bit << used_;
        if (++used_ == 8) {
            out_ += static_cast<char>(byte_);
            byte_ = 0;
            used_ = 0;
        }
    }
    std::string out_;
    uint32_t byte_ = 0;
    int used_ = 0;
};

// Zlib data of `bytes` zeros (at least 1): a literal, then copies of 258 bytes at distance 1.
inline std::string zeros_deflated(uint64_t bytes) {
    DeflateBits bits;
    bits.Put(1, 1);     // the last block
    bits.Put(1, 2);     // of fixed codes
    bits.Code(0x30, 8);  // literal 0
    for (uint64_t left = bytes - 1; left >= 258; left -= 258) {
        bits.Code(0xc5, 8);  // length 258
        bits.Code(0, 5);     // distance 1
    }
    for (uint64_t left = (bytes - 1) % 258; left > 0; --left) bits.Code(0x30, 8);
    bits.Code(0, 7);  // end of block
    return std::string("\x78\x01", 2) + bits.Done();
}

// The headers of formats whose pixel data has no size of its own, each claiming a canvas of
// width x height and holding no pixels: as much as the decoder's size query reads.
inline std::string gif(int width, int height) {
    return "GIF89a" + le(static_cast<uint32_t>(width), 2) + le(static_cast<uint32_t>(height), 2) + std::string(3, '\0');
}

// Progressive, three components, none subsampled.
inline std::string progressive_jpeg(int width, int height) {
    return "\xff\xd8\xff\xc2" + be(17, 2) + "\x08" + be(static_cast<uint32_t>(height), 2) +
           be(static_cast<uint32_t>(width), 2) + "\x03" + std::string("\x01\x11\x00\x02\x11\x00\x03\x11\x00", 9) +
           "\xff\xd9";
}

// The start of a Radiance HDR file, up to and with its size line.
inline std::string hdr_header(const std::string& size_line) {
    return "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n" + size_line + "\n";
}

inline std::string hdr(int width, int height) {
    return hdr_header("-Y " + std::to_string(height) + " +X " + std::to_string(width));
}

// A run-length HDR scanline of `width` pixels: its start, then each of the four components
// stored as given.
inline std::string hdr_scanline(int width, const std::string& component) {
    std::string row = "\x02\x02" + be(static_cast<uint32_t>(width), 2);
    for (int i = 0; i < 4; ++i) row += component;
    return row;
}

// One of 8 pixels, each component one run of 8.
inline std::string hdr_row() { return hdr_scanline(8, "\x88\x40"); }

// RGB, 8 bits, no colour-mode data, resources or layers, raw pixels.
inline std::string psd(int width, int height) {
    return "8BPS" + be(1, 2) + std::string(6, '\0') + be(3, 2) + be(static_cast<uint32_t>(height), 4) +
           be(static_cast<uint32_t>(width), 4) + be(8, 2) + be(3, 2) + std::string(12, '\0') + be(0, 2);
}

// One packet of RGB, mixed run-length coding, and one byte of data.
inline std::string pic(int width, int height) {
    return "\x53\x80\xf6\x34" + std::string(84, '\0') + "PICT" + be(static_cast<uint32_t>(width), 2) +
           be(static_cast<uint32_t>(height), 2) + std::string(8, '\0') + std::string("\x00\x08\x02\xe0", 4) +
           std::string(1, '\0');
}

// A whole GIF of 43 bytes on a canvas of width x height: a palette of two colours and one
// frame of one pixel at the corner, which leaves the rest of the canvas to the decoder.
inline std::string one_pixel_gif(int width, int height) {
    return "GIF89a" + le(static_cast<uint32_t>(width), 2) + le(static_cast<uint32_t>(height), 2) +
           std::string("\x80\x00\x00" "\xff\xff\xff\x00\x00\x00", 9) +
           std::string("\x21\xf9\x04\x01\x00\x00\x00\x00", 8) +                          // transparent index 0
           std::string("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10) +                  // the frame: 1 x 1 at 0, 0
           std::string("\x02\x02\x44\x01\x00\x3b", 6);                                   // its LZW data; the end
}

// A JPEG of one grey component, width x height, each Huffman table of one code ('0': a DC
// difference of 0, an AC end of block), then `scans` scan headers of no data: a baseline
// file's cover every block, a progressive file's first is its DC scan and the rest AC scans.
// Every scan walks every block.
inline std::string grey_jpeg_of_empty_scans(bool progressive, int width, int height, int scans) {
    std::string file = "\xff\xd8";
    file += "\xff\xdb" + be(67, 2) + std::string(1, '\0') + std::string(64, '\x01');
    file += std::string(progressive ? "\xff\xc2" : "\xff\xc0") + be(11, 2) + "\x08" +
            be(static_cast<uint32_t>(height), 2) + be(static_cast<uint32_t>(width), 2) + "\x01" +
            std::string("\x01\x11\x00", 3);
    for (const char* table : {"\x00", "\x10"})
        file += "\xff\xc4" + be(20, 2) + std::string(table, 1) + "\x01" + std::string(15, '\0') + std::string(1, '\0');
    for (int scan = 0; scan < scans; ++scan) {
        const bool dc = !progressive || scan == 0;
        file += "\xff\xda" + be(8, 2) + "\x01" + std::string("\x01\x00", 2) +
                std::string(dc ? "\x00" : "\x01", 1) + std::string(dc && progressive ? "\x00" : "\x3f", 1) +
                std::string(1, '\0');
    }
    return file + "\xff\xd9";
}

}  // namespace ravlo_test
