// The timer registry's index by function and reference value, beside the list: the
// duplicate check of a create looks the pair up here instead of walking every timer. Every
// entry of g_timer_list is in the index and nothing else is, so whoever links an entry into
// the list or takes one out calls the matching function here.
#pragma once

#include "hostapi/timers.h"

// The timer with that function and reference value, or null.
timer_entry* timer_index_find(timer_fn fn, void* ref);
// Adds the entry under its function and reference value, which must not change while it is
// indexed. May throw std::bad_alloc, leaving the index as it was.
void timer_index_insert(timer_entry* entry);
// Takes the entry out; call it before the entry is destroyed.
void timer_index_erase(const timer_entry* entry);
