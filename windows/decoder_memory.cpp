#include "windows/decoder_memory.h"

#include <cstdlib>
#include <limits>

namespace flwnd {

namespace {

// Loads run one at a time on the host's thread; without a limit every block is allowed.
uint64_t largest_allowed = std::numeric_limits<uint64_t>::max();
bool refused = false;

bool Allowed(size_t size) {
    if (size <= largest_allowed) return true;
    refused = true;
    return false;
}

}  // namespace

DecoderMemoryLimit::DecoderMemoryLimit(uint64_t largest_block) {
    largest_allowed = largest_block;
    refused = false;
}

DecoderMemoryLimit::~DecoderMemoryLimit() { largest_allowed = std::numeric_limits<uint64_t>::max(); }

bool DecoderMemoryLimit::Reached() const { return refused; }

void* DecoderAllocate(size_t size) { return Allowed(size) ? std::malloc(size) : nullptr; }

// Refused, the block stays as it was, and the decoder frees it.
void* DecoderReallocate(void* block, size_t size) { return Allowed(size) ? std::realloc(block, size) : nullptr; }

void DecoderFree(void* block) { std::free(block); }

}  // namespace flwnd
