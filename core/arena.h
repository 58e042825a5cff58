// A chain of 4096-byte blocks whose memory lives as long as its owner.
#pragma once

#include <cstddef>
#include <cstdint>

struct arena_block {
    arena_block* next;
    unsigned char* cursor;
    uint64_t left;
};

constexpr size_t arena_block_size = 4096;
constexpr size_t arena_block_space = arena_block_size - sizeof(arena_block);

arena_block* arena_new_block();
// Hands out n bytes (at most arena_block_space), unaligned, from the head of the chain.
void* arena_alloc(arena_block*& head, size_t n);
void arena_free_all(arena_block*& head);
