// An image file's bytes as the decoder reads them, from where the file stands: zeros past
// the end. The header walks read through it.
#pragma once

#include <cstdint>
#include <cstdio>

namespace flwnd {

class FileBytes {
public:
    explicit FileBytes(std::FILE* file) : file_(file) {}

    uint32_t Byte() {
        const int c = std::getc(file_);
        if (c == EOF) {
            ended_ = true;
            return 0;
        }
        ++read_;
        return static_cast<uint32_t>(c);
    }
    uint32_t LittleEndian16() {
        const uint32_t low = Byte();
        return low | Byte() << 8;
    }
    uint32_t LittleEndian32() {
        const uint32_t low = LittleEndian16();
        return low | LittleEndian16() << 16;
    }
    uint32_t BigEndian16() {
        const uint32_t high = Byte();
        return high << 8 | Byte();
    }
    uint32_t BigEndian32() {
        const uint32_t high = BigEndian16();
        return high << 16 | BigEndian16();
    }
    void Skip(uint64_t count) {
        for (uint64_t n = 0; n < count && !ended_; ++n) Byte();
    }
    // Whether the next read finds the end, as the decoder asks before some header bytes.
    bool AtEnd() {
        const int c = std::getc(file_);
        if (c == EOF) return true;
        std::ungetc(c, file_);
        return false;
    }
    // A read has found the end.
    bool Ended() const { return ended_; }
    // The bytes read so far.
    uint64_t Read() const { return read_; }

private:
    std::FILE* file_;
    bool ended_ = false;
    uint64_t read_ = 0;
};

}  // namespace flwnd
