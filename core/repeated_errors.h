// One host-log entry per failing place. An error that comes back every frame, whatever its
// text, would bury the log: a place seen before is not written again; its count is, at 10,
// 100, 1000..., when a newer place takes its slot, and when its module unloads. Each module
// has slots of its own, so one module's noise never pushes out another's places.
#pragma once

#include <string>

class module;

// Where an entry comes from, and how its count line reads:
// "<count_head>'<latest text's first line>'<count_tail> came again, N times in all".
struct log_place {
    const module* owner;  // null for a state without a module
    std::string key;      // the place within the owner's scripts, with the entry's kind
    std::string count_head;
    std::string count_tail;
};

// True when the place is new: the caller then writes the entry in full. Otherwise the repeat
// is counted, and the text's first line is what the place's count line shows from now on.
bool first_time_at(const log_place& place, const char* text);
// Writes the counts of the module's places not yet written and forgets its places.
void flush_repeated_errors(const module* owner);
// The same for every owner.
void flush_all_repeated_errors();
