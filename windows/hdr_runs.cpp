#include "windows/hdr_runs.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace flwnd {

namespace {

// Bytes as the decoder sees them: zero once the file has ended.
class Bytes {
public:
    explicit Bytes(std::FILE* file) : file_(file) {}
    int Next() {
        const int c = std::getc(file_);
        if (c != EOF) return c;
        ended_ = true;
        return 0;
    }
    bool Ended() const { return ended_; }
    void Skip(int count) {
        for (int n = 0; n < count && !ended_; ++n) Next();
    }

private:
    std::FILE* file_;
    bool ended_ = false;
};

// A header line as the decoder reads it: up to its line end, a longer one cut at 1023 bytes.
std::string Token(Bytes& in) {
    std::string token;
    int c = in.Next();
    while (!in.Ended() && c != '\n') {
        token += static_cast<char>(c);
        if (token.size() == 1023) {
            while (!in.Ended() && in.Next() != '\n') {
            }
            break;
        }
        c = in.Next();
    }
    return token;
}

// "-Y height +X width"; false for any other layout, which the decoder refuses.
bool ReadSize(const std::string& line, long& width, long& height) {
    if (line.compare(0, 3, "-Y ") != 0) return false;
    char* rest = nullptr;
    height = std::strtol(line.c_str() + 3, &rest, 10);
    while (*rest == ' ') ++rest;
    if (std::strncmp(rest, "+X ", 3) != 0) return false;
    width = std::strtol(rest + 3, nullptr, 10);
    return true;
}

// One component of a run-length scanline; false when a count would be read past the end.
bool ComponentEnds(Bytes& in, long width) {
    for (long filled = 0; filled < width;) {
        int count = in.Next();
        if (in.Ended()) return false;
        if (count > 128) {
            in.Next();
            count -= 128;
            if (count > width - filled) return true;  // the decoder refuses the run
        } else {
            if (count > width - filled) return true;
            in.Skip(count);
        }
        filled += count;
    }
    return true;
}

// The decoder's own test, by the first bytes alone: other files are not read further.
bool HasHdrSignature(std::FILE* file) {
    char head[11] = {};
    const size_t read = std::fread(head, 1, sizeof head, file);
    return (read == 11 && std::memcmp(head, "#?RADIANCE\n", 11) == 0) ||
           (read >= 7 && std::memcmp(head, "#?RGBE\n", 7) == 0);
}

}  // namespace

bool HdrRunsEndInTheFile(std::FILE* file) {
    std::rewind(file);
    if (!HasHdrSignature(file)) return true;
    std::rewind(file);
    Bytes in(file);
    Token(in);  // the signature
    while (!Token(in).empty()) {
    }
    long width = 0;
    long height = 0;
    // Narrow or very wide images are stored flat, which reads a bounded number of bytes.
    if (!ReadSize(Token(in), width, height) || width < 8 || width >= 32768) return true;
    for (long row = 0; row < height; ++row) {
        const int c1 = in.Next();
        const int c2 = in.Next();
        int length = in.Next();
        if (c1 != 2 || c2 != 2 || (length & 0x80)) return true;  // the rest is read flat
        length = (length << 8) | in.Next();
        if (length != width) return true;
        for (int component = 0; component < 4; ++component) {
            if (!ComponentEnds(in, width)) return false;
        }
    }
    return true;
}

}  // namespace flwnd
