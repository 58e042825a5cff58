// RavloFindDataRef of a name not yet in the registry, with 10,000 entries in it. The list
// is walked linearly by design; this gives the figure per call.
//
// Method: the registry is kept at 10,000 entries. Each iteration finds the same new name,
// which walks all 10,000 entries, misses, asks the host and links a new entry in front;
// the iteration then unlinks and frees that head entry, so the next iteration's name is
// again not in the registry. The unlinking is O(1) and stays inside the timing, a few tens
// of nanoseconds against the walk. All names have one length and a common prefix, so each
// comparison reads the bytes rather than stopping at the length.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <string>

#include "bench_aircraft.h"
#include "bench_ratio.h"
#include "hostapi/datarefs.h"

namespace {

constexpr int registry_size = 10000;
constexpr const char* new_name = "sim/bench/entry/new00";

std::string registry_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "sim/bench/entry/%05d", i);
    return name;
}

int registry_length() {
    int n = 0;
    for (const dataref_entry* e = g_dataref_list; e; e = e->next) ++n;
    return n;
}

// The entry that the last find linked in front goes again.
void drop_head_entry() {
    dataref_entry* head = g_dataref_list;
    g_dataref_list = head->next;
    delete head;
}

void BM_FindDataRefNew(benchmark::State& state) {
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    lua_State* L = bench_aircraft::first_state();
    for (int i = 0; i < registry_size; ++i) dref_find(registry_name(i));
    if (registry_length() != registry_size) return state.SkipWithError("the registry is not 10,000 entries");
    for (auto _ : state) {
        lua_getglobal(L, "RavloFindDataRef");
        lua_pushstring(L, new_name);
        lua_call(L, 1, 1);
        lua_pop(L, 1);
        drop_head_entry();
    }
    if (registry_length() != registry_size) state.SkipWithError("the registry did not stay at 10,000 entries");
}

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("RavloFindDataRef new name, 10000 entries", "BM_FindDataRefNew", "", 0);

}  // namespace

BENCHMARK(BM_FindDataRefNew);
