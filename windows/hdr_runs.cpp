#include "windows/hdr_runs.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows/file_bytes.h"

namespace flwnd {

namespace {

// A header line as the decoder reads it: up to its line end, a longer one cut at 1023 bytes;
// the file's last byte is not taken.
std::string Token(FileBytes& in) {
    std::string token;
    uint32_t c = in.Byte();
    while (!in.AtEnd() && c != '\n') {
        token += static_cast<char>(c);
        if (token.size() == 1023) {
            while (!in.AtEnd() && in.Byte() != '\n') {
            }
            break;
        }
        c = in.Byte();
    }
    return token;
}

// "-Y height +X width", each number cut to an int as the decoder cuts it (so
// 4294967304 is 8); false for any other layout, which the decoder refuses.
bool ReadSize(const std::string& line, int& width, int& height) {
    if (line.compare(0, 3, "-Y ") != 0) return false;
    char* rest = nullptr;
    height = static_cast<int>(std::strtol(line.c_str() + 3, &rest, 10));
    while (*rest == ' ') ++rest;
    if (std::strncmp(rest, "+X ", 3) != 0) return false;
    width = static_cast<int>(std::strtol(rest + 3, nullptr, 10));
    return true;
}

enum class Component { whole, ends_early, refused };

// One component of a run-length scanline: a count above 128 is a run of count - 128 copies of
// the next byte, any other count that many bytes as they are.
Component WalkComponent(FileBytes& in, int width) {
    for (int filled = 0; filled < width;) {
        int count = static_cast<int>(in.Byte());
        if (in.Ended()) return Component::ends_early;
        if (count > 128) {
            in.Byte();
            count -= 128;
        } else {
            in.Skip(count);
        }
        if (count == 0 || count > width - filled) return Component::refused;
        filled += count;
    }
    return Component::whole;
}

// The decoder's own test, by the first bytes alone: other files are not read further.
bool HasHdrSignature(std::FILE* file) {
    char head[11] = {};
    const size_t read = std::fread(head, 1, sizeof head, file);
    return (read == 11 && std::memcmp(head, "#?RADIANCE\n", 11) == 0) ||
           (read >= 7 && std::memcmp(head, "#?RGBE\n", 7) == 0);
}

bool HasRunLengthFormat(FileBytes& in) {
    bool format = false;
    for (std::string line = Token(in); !line.empty(); line = Token(in)) format |= line == "FORMAT=32-bit_rle_rgbe";
    return format;
}

// From `start` bytes on, every pixel stored flat in 4 bytes.
PixelDataClaim Flat(uint64_t start, int width, int height) {
    return PixelDataClaim{start + 4 * uint64_t(width) * uint64_t(height)};
}

constexpr char kEndsInsideItsRuns[] = "file ends inside the run-length pixel data of its HDR image";

}  // namespace

std::optional<PixelDataClaim> ReadHdrPixelDataClaim(std::FILE* file) {
    std::rewind(file);
    if (!HasHdrSignature(file)) return std::nullopt;
    std::rewind(file);
    FileBytes in(file);
    const std::string signature = Token(in);
    if (signature != "#?RADIANCE" && signature != "#?RGBE") return std::nullopt;
    if (!HasRunLengthFormat(in)) return std::nullopt;
    int width = 0;
    int height = 0;
    if (!ReadSize(Token(in), width, height) || width < 0 || height < 0) return std::nullopt;
    // Narrow or very wide images are stored flat.
    if (width < 8 || width >= 32768) return Flat(in.Read(), width, height);
    for (int row = 0; row < height; ++row) {
        const uint64_t row_start = in.Read();
        const uint32_t c1 = in.Byte();
        const uint32_t c2 = in.Byte();
        int length = static_cast<int>(in.Byte());
        // Not a run-length scanline: these are a pixel, and the decoder starts again at the
        // image's second pixel, reading all flat.
        if (c1 != 2 || c2 != 2 || (length & 0x80)) return Flat(row_start, width, height);
        length = (length << 8) | static_cast<int>(in.Byte());
        if (length != width) return std::nullopt;
        for (int component = 0; component < 4; ++component) {
            switch (WalkComponent(in, width)) {
                case Component::whole:
                    break;
                case Component::ends_early:
                    return PixelDataClaim{0, kEndsInsideItsRuns};
                case Component::refused:
                    return std::nullopt;
            }
        }
    }
    return PixelDataClaim{in.Read()};
}

}  // namespace flwnd
