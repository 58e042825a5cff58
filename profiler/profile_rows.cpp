/*
 * Turns a module's sample map into table rows that point back at its keys, and orders them by Dear
 * ImGui's sort specifications, column by column, with the call-site text deciding ties.
 */
#include "profiler/profile_rows.h"

#include "imgui.h"

namespace {
template <class T>
int compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compare_column(int column, const profile_row& a, const profile_row& b) {
    switch (column) {
        case 0: return compare(*a.text, *b.text);  // std::string compares bytes as unsigned
        case 1: return compare(a.inclusive, b.inclusive);
        default: return compare(a.self, b.self);
    }
}
}  // namespace

// Each row borrows the map's key, so the rows must not outlive the map or any change to it.
std::vector<profile_row> gather_profile_rows(const std::map<std::string, sample_counts>& samples, uint64_t& total) {
    std::vector<profile_row> rows;
    rows.reserve(samples.size());
    total = 0;
    for (const auto& [site, counts] : samples) {
        rows.push_back({&site, counts.inclusive, counts.self});
        total += static_cast<uint64_t>(counts.self);
    }
    return rows;
}

bool profile_row_order(const ImGuiTableSortSpecs& sorting, const profile_row& a, const profile_row& b) {
    // The binding relies on ImGuiTableSortSpecs holding exactly Specs, SpecsCount and SpecsDirty,
    // in that order.
    const auto& [columns, count, dirty] = sorting;
    (void)dirty;
    for (int i = 0; i < count; ++i) {
        const ImGuiTableColumnSortSpecs& column = columns[i];
        const int order = compare_column(column.ColumnIndex, a, b);
        if (order > 0) return column.SortDirection == ImGuiSortDirection_Ascending;
        if (order < 0) return column.SortDirection != ImGuiSortDirection_Ascending;
    }
    return *a.text < *b.text;
}
