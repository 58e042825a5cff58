// timer_create with N timers registered, N = 10 and 100,000: the duplicate check looks the
// function and reference value up in the index, so creating the 100,000th timer should cost
// what creating the 10th does.
//
// Method: the registry is filled with N - 1 timers of distinct reference values. Each
// iteration creates the Nth timer and takes it out again (unlinked from the head, erased from
// the index, freed; O(1) and inside the timing), so every iteration creates the Nth.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_ratio.h"
#include "hostapi/timer_index.h"
#include "hostapi/timers.h"

namespace {

void nothing(void*) {}

int registry_length() {
    int n = 0;
    for (const timer_entry* e = g_timer_list; e; e = e->next) ++n;
    return n;
}

void drop_head_timer() {
    timer_entry* head = g_timer_list;
    g_timer_list = head->next;
    timer_index_erase(head);
    delete head;
}

void BM_CreateNthTimer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<char> references(static_cast<size_t>(n));  // one distinct address per timer
    for (int i = 0; i + 1 < n; ++i) timer_create(nullptr, nothing, &references[static_cast<size_t>(i)]);
    if (registry_length() != n - 1) {
        timer_cleanup_all();
        return state.SkipWithError("the registry is not N - 1 timers");
    }
    void* nth = &references.back();
    for (auto _ : state) {
        timer_entry* entry = timer_create(nullptr, nothing, nth);
        if (entry == nullptr) {
            state.SkipWithError("the Nth timer was refused");
            break;
        }
        drop_head_timer();
    }
    timer_cleanup_all();
}

[[maybe_unused]] const bool ratio_added =
    add_bench_ratio("create the 100000th timer vs the 10th", "BM_CreateNthTimer/100000", "BM_CreateNthTimer/10",
                    1.1);

}  // namespace

BENCHMARK(BM_CreateNthTimer)->Arg(10)->Arg(100000);
