// The dataref registry's index by name, beside the list: a find or create looks a name up
// here instead of walking every entry. Every entry of g_dataref_list is in the index under
// its name and nothing else is, so whoever links an entry into the list or takes one out
// calls the matching function here.
#pragma once

#include <string_view>

struct dataref_entry;

// The entry of that name, or null.
dataref_entry* dref_index_find(std::string_view name);
// Adds the entry under its name, which must not change while it is indexed. May throw
// std::bad_alloc, leaving the index as it was.
void dref_index_insert(dataref_entry* entry);
// Takes the entry out; call it before the entry is destroyed.
void dref_index_erase(const dataref_entry* entry);
