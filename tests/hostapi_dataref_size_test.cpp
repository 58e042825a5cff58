// The size of a script's array dataref: up to the largest array it is made whole; beyond it the
// script gets an error naming the size, and neither the registry nor the host keeps anything.
#include <gtest/gtest.h>

#include <string>

#include "hostapi/dataref_index.h"
#include "hostapi/datarefs.h"
#include "tests/support/module_lua.h"
#include "tests/support/plugin_fixture.h"

namespace {

using ravlo_test::global_text;
using ravlo_test::plugin_fixture;
using ravlo_test::run_lua;

struct size_case {
    const char* label;
    const char* type;
    const char* error;      // a part of the script's error; "" when the dataref is made
    const char* type_text;  // RavloGetDataRefType of the made dataref
};

void PrintTo(const size_case& c, std::ostream* out) { *out << c.label; }

class ArraySize : public testing::TestWithParam<size_case> {
protected:
    void SetUp() override {
        plane.add_script("m", "");
        plane.start();
        ASSERT_NE(ravlo_test::module_state(), nullptr);
    }
    plugin_fixture plane;
};

TEST_P(ArraySize, MakesAllOrNothing) {
    const size_case& c = GetParam();
    const std::string error = run_lua(std::string("h = RavloCreateDataRef('x/arr', '") + c.type + "', 'yes')");
    if (*c.error == '\0') {
        ASSERT_EQ(error, "");
        ASSERT_EQ(run_lua("kind = RavloGetDataRefType(h)"), "");
        EXPECT_EQ(global_text("kind"), c.type_text);
        EXPECT_NE(SKVFindDataRef("x/arr"), nullptr);
        return;
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(SKVFindDataRef("x/arr"), nullptr);
    EXPECT_EQ(dref_index_find("x/arr"), nullptr);
    for (const dataref_entry* e = g_dataref_list; e; e = e->next) EXPECT_NE(e->name, "x/arr");
    // Nothing was half-made: the name is free for a dataref of a size that fits.
    ASSERT_EQ(run_lua("kind = RavloGetDataRefType(RavloCreateDataRef('x/arr', 'array[2]', 'yes'))"), "");
    EXPECT_EQ(global_text("kind"), "array[2]");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ArraySize,
    testing::Values(
        size_case{"largest", "array[1048576]", "", "array[1048576]"},
        size_case{"one_beyond", "array[1048577]",
                  "bad argument #2 to 'RavloCreateDataRef' (array[1048577] is too large: a dataref holds at most "
                  "1048576 elements)",
                  ""},
        size_case{"sixteen_gigabytes", "array[2000000000]", "array[2000000000] is too large", ""},
        size_case{"beyond_32_bits", "array[99999999999]", "array[2147483647] is too large", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
