// RavloFindDataRef of a name not yet in the registry, with 10 and with 10,000 entries in it.
// The registry looks names up in its index, so the larger registry should cost about the
// same per find.
//
// Method: the registry is kept at N entries. Each iteration finds the same new name, which
// misses in the index, asks the host and links a new entry in front; the iteration then
// unlinks that head entry, takes it out of the index and frees it, so the next iteration's
// name is again not in the registry. The removal is O(1) and stays inside the timing. All
// names have one length and a common prefix, so a comparison reads the bytes rather than
// stopping at the length.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <string>

#include "bench_aircraft.h"
#include "bench_ratio.h"
#include "hostapi/dataref_index.h"
#include "hostapi/datarefs.h"

namespace {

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
    dref_index_erase(head);
    delete head;
}

void BM_FindDataRefNew(benchmark::State& state) {
    const int registry_size = static_cast<int>(state.range(0));
    bench_aircraft aircraft(bench_init_lua, bench_modules(1));
    lua_State* L = bench_aircraft::first_state();
    for (int i = 0; i < registry_size; ++i) dref_find(registry_name(i));
    if (registry_length() != registry_size) return state.SkipWithError("the registry is not N entries");
    for (auto _ : state) {
        lua_getglobal(L, "RavloFindDataRef");
        lua_pushstring(L, new_name);
        lua_call(L, 1, 1);
        lua_pop(L, 1);
        drop_head_entry();
    }
    if (registry_length() != registry_size) state.SkipWithError("the registry did not stay at N entries");
}

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("RavloFindDataRef new name, 10000 vs 10 entries", "BM_FindDataRefNew/10000",
                    "BM_FindDataRefNew/10", 1.5);

}  // namespace

BENCHMARK(BM_FindDataRefNew)->Arg(10)->Arg(10000);
