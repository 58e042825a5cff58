// Another module writing through an element name of a script's array ("x/arr[1]"): the value
// arrives once, uncut, and the owner's notifier runs once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skv/host.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_number;
using ravlo_test::module_state;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

// The owner's main chunk: notified starts at 0 and the notifier adds one on each call, so reading
// exactly 1 after a single write shows the write reached the owner once.
constexpr const char* owner_script = R"(
notified = 0
RavloCreateDataRef("x/arr", "array[4]", "yes", function() notified = notified + 1 end)
)";

std::vector<double> held_values() {
    std::vector<double> values;
    EXPECT_TRUE(skv_host::read_array("x/arr", values));
    return values;
}

struct element_write_case {
    const char* label;
    const char* code;  // run in the other module
    std::vector<double> held;
};

void PrintTo(const element_write_case& c, std::ostream* out) { *out << c.label; }

class ElementWrite : public testing::TestWithParam<element_write_case> {};

TEST_P(ElementWrite, ReachesTheOwnerOnce) {
    // a_owner loads before b_other, so index 0 is the owner and the array already exists when the
    // other module's code finds an element of it.
    plugin_fixture plane{{{"a_owner", owner_script}, {"b_other", ""}}};
    plane.start();
    const size_t owner = 0, other = 1;
    ASSERT_EQ(run_lua(module_state(other), GetParam().code), "");
    // held is the whole array read back from the host, so any element the write did not place must
    // still be 0.
    EXPECT_EQ(held_values(), GetParam().held);
    EXPECT_EQ(global_number(module_state(owner), "notified"), 1);
}

// The element's index steers only RavloSetNumber: RavloSetArray through 'x/arr[1]' with index 2
// writes base element 2, RavloSetArrayFromArray starts at base element 0, and '03' reads as index
// 3.
INSTANTIATE_TEST_SUITE_P(
    Writes, ElementWrite,
    testing::Values(
        element_write_case{"set_number", "RavloSetNumber(RavloFindDataRef('x/arr[1]'), 2.5)", {0, 2.5, 0, 0}},
        element_write_case{"element_zero", "RavloSetNumber(RavloFindDataRef('x/arr[0]'), -1.5)", {-1.5, 0, 0, 0}},
        element_write_case{"set_array_item", "RavloSetArray(RavloFindDataRef('x/arr[1]'), 2, -3.25)",
                           {0, 0, -3.25, 0}},
        element_write_case{"set_array_from_array",
                           "RavloSetArrayFromArray(RavloFindDataRef('x/arr[1]'), {1.5, 2.5, 3.5})", {1.5, 2.5, 3.5, 0}},
        element_write_case{"index_with_leading_zero", "RavloSetNumber(RavloFindDataRef('x/arr[03]'), 0.75)",
                           {0, 0, 0, 0.75}}),
    [](const auto& info) { return std::string(info.param.label); });

// The element is found while nobody defines the array and bound at the aircraft load.
TEST(LateBoundElementWrite, ReachesTheOwnerOnce) {
    // Here a_other loads first and finds 'x/arr[2]' before b_owner creates the array; begin_flight
    // is the aircraft load that binds h.
    plugin_fixture plane{{{"a_other", "h = RavloFindDataRef('x/arr[2]')"}, {"b_owner", owner_script}}};
    plane.start();
    plane.begin_flight();
    const size_t other = 0, owner = 1;
    ASSERT_EQ(run_lua(module_state(other), "RavloSetNumber(h, 2.5)"), "");
    EXPECT_EQ(held_values(), (std::vector<double>{0, 0, 2.5, 0}));
    EXPECT_EQ(global_number(module_state(owner), "notified"), 1);
}

}  // namespace
