// Walking a folder one entry at a time: the walk sees the folder as it was when entry 0 was
// asked for, and a new walk (entry 0 again, or another folder) sees it as it is now.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_host.h"

namespace {

class directory_walk : public test_host::fixture {
protected:
    void SetUp() override {
        test_host::fixture::SetUp();
        folder_ = test_host::make_temp_folder();
        other_ = test_host::make_temp_folder();
        for (const char* name : {"b", "c"}) add(folder_, name);
        add(other_, "x");
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::remove_all(other_);
        test_host::fixture::TearDown();
    }
    static void add(const std::string& folder, const char* name) { std::ofstream(folder + "/" + name) << "x"; }

    // The name at offset, or "" when there is none; total is set to the folder's count.
    static std::string entry(const std::string& folder, int offset, int* total = nullptr) {
        char names[256];
        char* index[1];
        int count = -1, returned = -1;
        SKVGetDirectoryContents(folder.c_str(), offset, names, sizeof names, index, 1, &count, &returned);
        if (total) *total = count;
        return returned == 1 ? index[0] : "";
    }

    std::string folder_;
    std::string other_;
};

TEST_F(directory_walk, sees_the_folder_as_it_was_at_entry_zero) {
    EXPECT_EQ(entry(folder_, 0), "b");
    add(folder_, "a");  // sorts first: a fresh listing would shift every entry
    int total = -1;
    EXPECT_EQ(entry(folder_, 1, &total), "c");
    EXPECT_EQ(total, 2);
    EXPECT_EQ(entry(folder_, 2), "");
}

TEST_F(directory_walk, entry_zero_starts_a_new_walk) {
    EXPECT_EQ(entry(folder_, 0), "b");
    add(folder_, "a");
    int total = -1;
    EXPECT_EQ(entry(folder_, 0, &total), "a");
    EXPECT_EQ(total, 3);
    EXPECT_EQ(entry(folder_, 2), "c");
}

TEST_F(directory_walk, another_folder_is_listed_anew) {
    EXPECT_EQ(entry(folder_, 0), "b");
    EXPECT_EQ(entry(other_, 0), "x");
    add(folder_, "a");
    int total = -1;
    EXPECT_EQ(entry(folder_, 1, &total), "b");  // the folder as it is now
    EXPECT_EQ(total, 3);
}

TEST_F(directory_walk, folder_made_after_a_failed_walk_is_found) {
    const std::string later = folder_ + "/later";
    EXPECT_EQ(entry(later, 0), "");
    std::filesystem::create_directory(later);
    add(later, "n");
    EXPECT_EQ(entry(later, 0), "n");
}

}  // namespace
