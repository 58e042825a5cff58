// The indexes beside the dataref and timer lists stay exact: what the list no longer holds,
// a find or a duplicate check no longer sees.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/dataref_index.h"
#include "hostapi/datarefs.h"
#include "hostapi/timer_index.h"
#include "hostapi/timers.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::plugin_fixture;

// Counts the entries by following next from the given head; a null head gives 0.
int list_length(const dataref_entry* entry) {
    int n = 0;
    for (; entry; entry = entry->next) ++n;
    return n;
}

// A no-op timer function; its address, together with the reference pointer, forms the pair that
// the timer index keys on.
void nothing(void*) {}

class RegistryIndex : public testing::Test {
protected:
    // The destructor body runs before the member plane is destroyed, so both registries are
    // emptied while the host fixture still exists.
    ~RegistryIndex() override {
        dref_cleanup_all();
        timer_cleanup_all();
    }
    plugin_fixture plane;  // resets the host
};

TEST_F(RegistryIndex, FindGivesTheSameEntryAmongMany) {
    dataref_entry* wanted = nullptr;
    for (int i = 0; i < 100; ++i) {
        // dref_find creates an entry when the name is absent, so this loop leaves 100 entries.
        dataref_entry* entry = dref_find("t/n" + std::to_string(i));
        if (i == 42) wanted = entry;
    }
    EXPECT_EQ(dref_find("t/n42"), wanted);
    EXPECT_EQ(list_length(g_dataref_list), 100);
}

TEST_F(RegistryIndex, NameIsFoundAnewAfterTheCleanUp) {
    dref_find("t/x")->number = 5;
    dref_cleanup_all();
    EXPECT_EQ(dref_index_find("t/x"), nullptr);
    const dataref_entry* fresh = dref_find("t/x");
    // The new entry starts at 0, so nothing of the cleaned-up entry's 5 came back through the
    // index.
    EXPECT_EQ(fresh->number, 0);
    EXPECT_EQ(list_length(g_dataref_list), 1);
}

TEST_F(RegistryIndex, ErasedDatarefIsFoundAnew) {
    dref_find("t/keep");
    dataref_entry* gone = dref_find("t/gone");
    // The entry made last is the list head, so moving the head past it is the whole unlink.
    g_dataref_list = gone->next;  // unlinked as a removal would
    dref_index_erase(gone);
    delete gone;
    EXPECT_EQ(dref_index_find("t/gone"), nullptr);
    EXPECT_NE(dref_index_find("t/keep"), nullptr);
    dref_find("t/gone");
    EXPECT_EQ(list_length(g_dataref_list), 2);
}

TEST_F(RegistryIndex, TimerPairIsFreeAgainAfterTheCleanUp) {
    int reference = 0;
    ASSERT_NE(timer_create(nullptr, nothing, &reference), nullptr);
    // A second timer for the same function and reference pair is refused and null is returned.
    EXPECT_EQ(timer_create(nullptr, nothing, &reference), nullptr);
    timer_cleanup_all();
    EXPECT_EQ(timer_index_find(nothing, &reference), nullptr);
    EXPECT_NE(timer_create(nullptr, nothing, &reference), nullptr);
}

TEST_F(RegistryIndex, ErasedTimerPairIsFreeAgain) {
    int reference = 0;
    timer_entry* entry = timer_create(nullptr, nothing, &reference);
    ASSERT_EQ(g_timer_list, entry);
    g_timer_list = entry->next;  // unlinked as a removal would
    timer_index_erase(entry);
    delete entry;
    EXPECT_NE(timer_create(nullptr, nothing, &reference), nullptr);
    // The erased pair is accepted again without the duplicate message, so the index no longer held
    // it.
    EXPECT_EQ(plane.log().find("timer already exists"), std::string::npos);
}

}  // namespace
