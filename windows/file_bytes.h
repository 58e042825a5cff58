// An image file's bytes from its start, as the decoder reads them: zeros past the end.
#pragma once

#include <cstdint>
#include <cstdio>

namespace flwnd {

class FileBytes {
public:
    explicit FileBytes(std::FILE* file) : file_(file) { std::rewind(file); }

    uint32_t Byte() {
        const int c = std::getc(file_);
        if (c != EOF) return static_cast<uint32_t>(c);
        ended_ = true;
        return 0;
    }
    uint32_t BigEndian16() {
        const uint32_t high = Byte();
        return high << 8 | Byte();
    }
    uint32_t LittleEndian16() {
        const uint32_t low = Byte();
        return low | Byte() << 8;
    }
    void Skip(uint64_t count) {
        for (uint64_t n = 0; n < count && !ended_; ++n) Byte();
    }
    bool Ended() const { return ended_; }

private:
    std::FILE* file_;
    bool ended_ = false;
};

}  // namespace flwnd
