// The module's block allocator.
#include <gtest/gtest.h>

#include "core/arena.h"

namespace {

// With 16-byte requests a fresh block takes 254 records and keeps 8 bytes, so its usable space is
// 254 * 16 + 8 = 4072 bytes; the first record sits 24 bytes past the block's start.
TEST(Arena, FreshBlockHoldsExactly254RecordsOf16Bytes) {
    arena_block* head = nullptr;
    auto* first = static_cast<unsigned char*>(arena_alloc(head, 16));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(first, reinterpret_cast<unsigned char*>(head) + 24);
    arena_block* first_block = head;
    for (int i = 2; i <= 254; ++i) {
        auto* p = static_cast<unsigned char*>(arena_alloc(head, 16));
        EXPECT_EQ(p, first + (i - 1) * 16);  // back to back, no alignment padding
    }
    EXPECT_EQ(head, first_block);
    EXPECT_EQ(head->left, 8u);

    // The 255th request needs 16 bytes with only 8 left, so a new block goes in front of the list,
    // linked to the old one through `next`.
    void* p255 = arena_alloc(head, 16);
    EXPECT_NE(head, first_block);
    EXPECT_EQ(head->next, first_block);
    EXPECT_EQ(p255, reinterpret_cast<unsigned char*>(head) + 24);
    arena_free_all(head);
    EXPECT_EQ(head, nullptr);
}

TEST(Arena, WholeBlockAndTooLarge) {
    arena_block* head = nullptr;
    EXPECT_NE(arena_alloc(head, arena_block_space), nullptr);
    EXPECT_EQ(head->left, 0u);
    // A request larger than a whole block's space cannot fit even a fresh block: it gets null and
    // adds no block.
    EXPECT_EQ(arena_alloc(head, arena_block_space + 1), nullptr);
    EXPECT_EQ(head->next, nullptr);
    arena_free_all(head);
}

}  // namespace
