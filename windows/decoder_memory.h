// The image decoder's memory, through the allocation hooks it offers (STBI_MALLOC,
// STBI_REALLOC, STBI_FREE). While a load holds a limit, a block larger than it is refused, and
// the decoder fails as out of memory: a PNG whose data inflates past what its header needs
// stops there instead of growing its buffer to gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flwnd {

class DecoderMemoryLimit {
public:
    explicit DecoderMemoryLimit(uint64_t largest_block);
    ~DecoderMemoryLimit();
    DecoderMemoryLimit(const DecoderMemoryLimit&) = delete;
    DecoderMemoryLimit& operator=(const DecoderMemoryLimit&) = delete;

    // Whether a block was refused since the limit was set.
    bool Reached() const;
};

void* DecoderAllocate(size_t size);
void* DecoderReallocate(void* block, size_t size);
void DecoderFree(void* block);

}  // namespace flwnd
