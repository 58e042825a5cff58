// The rows of the profiler's results table and their order.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/module.h"

struct ImGuiTableSortSpecs;

// One call site of a module's sample map; the text stays in the map.
struct profile_row {
    const std::string* text;
    int64_t inclusive;
    int64_t self;
};

// One row per entry, in the map's order; `total` becomes the sum of all self counts.
std::vector<profile_row> gather_profile_rows(const std::map<std::string, sample_counts>& samples, uint64_t& total);

// Whether row a goes before row b. Each sorted column in turn compares the column
// (0 the texts byte-wise, 1 inclusive, any other self): in Dear ImGui's direction 1
// ("ascending") the greater row goes first, in the other the smaller. Rows that every
// sorted column finds equal stand in increasing byte order of their texts.
bool profile_row_order(const ImGuiTableSortSpecs& sorting, const profile_row& a, const profile_row& b);
