/*
 * Tests SKVGetDirectoryContents against a temporary folder holding four files and one subfolder.
 * The call copies NUL-terminated names into a caller buffer and fills an index array with pointers
 * into it. It reports the folder's total count and how many names it returned. It returns 1 only
 * when the listing reached the last entry. Names come in byte order, so uppercase sorts before
 * lowercase and a leading dot sorts first.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "test_host.h"

namespace {

// Each test gets a fresh folder, removed in TearDown before the base fixture's own teardown.
class directory : public test_host::fixture {
protected:
    void SetUp() override {
        test_host::fixture::SetUp();
        folder_ = test_host::make_temp_folder();
        // These names make byte order differ from case-insensitive order, with "C" before "a.lua".
        for (const char* name : {"b", "a.lua", ".hidden", "C"}) std::ofstream(folder_ + "/" + name) << "x";
        std::filesystem::create_directory(folder_ + "/dir");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        test_host::fixture::TearDown();
    }
    std::string folder_;
};

// Byte order: ".hidden", "C", "a.lua", "b", "dir".
const std::vector<std::string> sorted = {".hidden", "C", "a.lua", "b", "dir"};

TEST_F(directory, one_entry_at_a_time_in_name_order) {
    std::vector<std::string> seen;
    int total = -1;
    // Asks for one name per call; 10 is only a bound past the five entries.
    for (int offset = 0; offset < 10; ++offset) {
        char names[2048];
        char* index[1];
        int returned = -1;
        const int all = SKVGetDirectoryContents(folder_.c_str(), offset, names, sizeof names, index, 1, &total,
                                                &returned);
        // returned drops to 0 once the offset passes the end.
        if (returned == 0) break;
        seen.emplace_back(index[0]);
        // The result is 1 only on the call that returns the final entry.
        EXPECT_EQ(all, offset + 1 == total ? 1 : 0);
    }
    EXPECT_EQ(total, 5);
    EXPECT_EQ(seen, sorted);
}

// One call's buffer limits and its expected outcome: how many names come back and the call's
// result.
struct listing_case {
    const char* name;
    int offset;
    int names_size;
    int index_count;
    int returned;
    int result;
};

// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const listing_case& c, std::ostream* os) { *os << c.name; }

class listing : public directory, public ::testing::WithParamInterface<listing_case> {};

TEST_P(listing, offsets_and_buffer_limits) {
    const listing_case& c = GetParam();
    std::vector<char> names(c.names_size);
    std::vector<char*> index(c.index_count);
    int total = -1, returned = -1;
    EXPECT_EQ(SKVGetDirectoryContents(folder_.c_str(), c.offset, names.data(), c.names_size, index.data(),
                                      c.index_count, &total, &returned),
              c.result);
    EXPECT_EQ(total, 5);
    ASSERT_EQ(returned, c.returned);
    // Returned names continue the sorted order from the offset.
    for (int i = 0; i < returned; ++i) EXPECT_EQ(index[i], sorted[c.offset + i]);
}

INSTANTIATE_TEST_SUITE_P(directory, listing,
                         ::testing::Values(listing_case{"everything", 0, 100, 10, 5, 1},
                                           listing_case{"from_offset", 3, 100, 10, 2, 1},
                                           listing_case{"few_indices", 0, 100, 2, 2, 0},
                                           listing_case{"small_buffer", 0, 12, 10, 2, 0},  // ".hidden\0C\0"
                                           listing_case{"past_the_end", 7, 100, 10, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder that cannot be opened gives zero counts and result 0.
TEST_F(directory, missing_folder_gives_nothing) {
    char names[64];
    char* index[4];
    int total = -1, returned = -1;
    EXPECT_EQ(SKVGetDirectoryContents((folder_ + "/none").c_str(), 0, names, sizeof names, index, 4, &total,
                                      &returned),
              0);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(returned, 0);
}

}  // namespace
