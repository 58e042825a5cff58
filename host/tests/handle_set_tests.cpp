/*
 * Checks handle_set against std::set. A random mix of inserts and erases runs over 300 distinct
 * handles, with a fixed seed so every run repeats it. Sizes are compared after each step and
 * membership for every handle at the end. A null insert must leave the set empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>

#include "../sdk/src/handle_set.h"

namespace {

using skv_host::detail::handle_set;

// Multiplying by 16 turns each of 1..300 into a distinct, nonzero, 16-aligned address.
const void* handle(uintptr_t n) { return reinterpret_cast<const void*>(n * 16); }

// Random inserts and erases against std::set: erasing must never cut another handle's probe chain.
TEST(handle_set, agrees_with_a_plain_set_through_inserts_and_erases) {
    handle_set set;
    std::set<const void*> expected;
    std::mt19937 random(7);
    std::uniform_int_distribution<uintptr_t> pick(1, 300);
    for (int step = 0; step < 20000; ++step) {
        const void* p = handle(pick(random));
        if (random() % 3 == 0) {
            set.erase(p);
            expected.erase(p);
        } else {
            set.insert(p);
            expected.insert(p);
        }
        ASSERT_EQ(set.size(), expected.size());
    }
    for (uintptr_t n = 1; n <= 300; ++n) EXPECT_EQ(set.contains(handle(n)), expected.count(handle(n)) == 1) << n;
}

TEST(handle_set, never_holds_null) {
    handle_set set;
    set.insert(nullptr);
    EXPECT_FALSE(set.contains(nullptr));
    EXPECT_EQ(set.size(), 0u);
}

}  // namespace
