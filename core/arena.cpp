/*
 * Bump allocation from a list of malloc'd blocks. arena_alloc serves from the head block's cursor
 * and pushes a fresh block in front when the head has too little left. Single allocations are
 * never freed; arena_free_all releases the whole list.
 */
#include "core/arena.h"

#include <cstdlib>
#include <new>

// The header sits at the start of each block and the cursor begins right after it, so the header's
// size comes off every block's space.
static_assert(sizeof(arena_block) == 24, "a fresh block leaves 4072 bytes");

arena_block* arena_new_block() {
    void* memory = std::malloc(arena_block_size);
    if (!memory) return nullptr;
    auto* block = new (memory) arena_block;
    block->next = nullptr;
    block->cursor = reinterpret_cast<unsigned char*>(block + 1);
    block->left = arena_block_space;
    return block;
}

void* arena_alloc(arena_block*& head, size_t n) {
    // More than a fresh block holds can never be served.
    if (n > arena_block_space) return nullptr;
    if (!head || head->left < n) {
        arena_block* block = arena_new_block();
        if (!block) return nullptr;
        block->next = head;  // the rest of the old head stays unused
        head = block;
    }
    void* result = head->cursor;
    head->cursor += n;
    head->left -= n;
    return result;
}

void arena_free_all(arena_block*& head) {
    while (head) {
        arena_block* next = head->next;
        std::free(head);
        head = next;
    }
}
