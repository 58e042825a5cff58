// The order of the results table: every column in both of Dear ImGui's directions, a column
// past the third, two columns at once, and the rows that every column finds equal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "imgui.h"
#include "profiler/profile_rows.h"
#include "tests/support/param_name.h"

namespace {

// Owns the texts the rows point to: each profile_row takes the address of a text in table_rows,
// which lives for the whole run, so those pointers stay valid through the sort.
struct named_counts {
    std::string text;
    int64_t inclusive;
    int64_t self;
};

// Byte order of the texts: 'B' (0x42) < 'a' < 'b' < 'c' < 0xC3 (the first byte of an e with
// an acute accent).
const std::vector<named_counts> table_rows = {
    {"a.lua:1", 5, 1}, {"\xc3\xa9.lua:4", 9, 1}, {"b.lua:2", 9, 0}, {"c.lua:3", 5, 4}, {"B.lua:9", 1, 1},
};

// The columns are listed in the order they take priority, and order gives the texts the sort must
// produce.
struct sort_case {
    const char* label;
    std::vector<ImGuiTableColumnSortSpecs> columns;
    std::vector<std::string> order;
};

void PrintTo(const sort_case& c, std::ostream* out) { *out << c.label; }

ImGuiTableColumnSortSpecs by(int column, ImGuiSortDirection direction) {
    ImGuiTableColumnSortSpecs s;
    s.ColumnIndex = static_cast<ImS16>(column);
    s.SortDirection = direction;
    return s;
}

constexpr ImGuiSortDirection up = ImGuiSortDirection_Ascending;  // 1
constexpr ImGuiSortDirection down = ImGuiSortDirection_Descending;
const std::string e_acute = "\xc3\xa9.lua:4";

// Rows equal on every column fall back to byte order of the texts. For inclusive ascending,
// b.lua:2 and e_acute both have 9, and a.lua:1 and c.lua:3 both have 5, so each pair keeps its
// byte order. In the two-column case, inclusive descending ties a.lua:1 with c.lua:3 at 5, and
// self ascending then puts c.lua:3 (4) before a.lua:1 (1).
const sort_case sort_cases[] = {
    {"call site ascending lists later texts first", {by(0, up)},
     {e_acute, "c.lua:3", "b.lua:2", "a.lua:1", "B.lua:9"}},
    {"call site descending lists earlier texts first", {by(0, down)},
     {"B.lua:9", "a.lua:1", "b.lua:2", "c.lua:3", e_acute}},
    {"inclusive ascending lists the largest first", {by(1, up)},
     {"b.lua:2", e_acute, "a.lua:1", "c.lua:3", "B.lua:9"}},
    {"inclusive descending lists the smallest first", {by(1, down)},
     {"B.lua:9", "a.lua:1", "c.lua:3", "b.lua:2", e_acute}},
    {"self ascending lists the largest first", {by(2, up)},
     {"c.lua:3", "B.lua:9", "a.lua:1", e_acute, "b.lua:2"}},
    {"self descending lists the smallest first", {by(2, down)},
     {"b.lua:2", "B.lua:9", "a.lua:1", e_acute, "c.lua:3"}},
    {"a column past the third sorts as self", {by(7, up)},
     {"c.lua:3", "B.lua:9", "a.lua:1", e_acute, "b.lua:2"}},
    {"a second column decides between equal rows", {by(1, down), by(2, up)},
     {"B.lua:9", "c.lua:3", "a.lua:1", e_acute, "b.lua:2"}},
    {"no column leaves the texts in byte order", {}, {"B.lua:9", "a.lua:1", "b.lua:2", "c.lua:3", e_acute}},
};

class ProfileRowOrder : public testing::TestWithParam<sort_case> {};

TEST_P(ProfileRowOrder, SortsTheRowsAsTheColumnsSay) {
    std::vector<ImGuiTableColumnSortSpecs> columns = GetParam().columns;
    ImGuiTableSortSpecs sorting;
    // Binds the three members of ImGuiTableSortSpecs by position: the pointer to the column specs,
    // their count and the dirty flag. That pointer points into the local copy columns, which
    // therefore must outlive every comparison.
    auto& [first, count, dirty] = sorting;
    first = columns.data();
    count = static_cast<int>(columns.size());
    dirty = false;

    std::vector<profile_row> rows;
    for (const named_counts& r : table_rows) rows.push_back({&r.text, r.inclusive, r.self});
    std::sort(rows.begin(), rows.end(),
              [&](const profile_row& a, const profile_row& b) { return profile_row_order(sorting, a, b); });

    std::vector<std::string> order;
    for (const profile_row& r : rows) order.push_back(*r.text);
    EXPECT_EQ(order, GetParam().order);
    // No row may come before itself, as std::sort needs a strict weak ordering.
    for (const profile_row& r : rows) EXPECT_FALSE(profile_row_order(sorting, r, r)) << *r.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileRowOrder, testing::ValuesIn(sort_cases),
                         [](const auto& info) { return ravlo_test::param_name(info.param.label); });

}  // namespace
