// What the host log writes of failures that come back. A failure not seen before is news; a
// repeat is not: at each place the first few different texts are written in full, and what
// comes after them is counted, at 10, 100, 1000..., when a newer place takes the place's slot,
// and when its module unloads. Each module has slots of its own, so one module's noise never
// pushes out another's places.
#pragma once

#include <string>

class module;

// Where an entry comes from, and how its count line reads:
// "<count_head>N more <kind>s followed<where>, the latest '<first line of the latest text>'".
struct log_place {
    const module* owner;  // null for a state without a module
    std::string key;      // the place within the owner's scripts, with the entry's kind
    std::string count_head;
    const char* kind;   // what fails there: "error", "refusal"
    std::string where;  // " on line N of 'SOURCE'", or empty
};

// True when the text is to be written in full: it is new at the place, and the place has had
// fewer than a handful written. Otherwise it is counted.
bool new_failure_at(const log_place& place, const char* text);
// Writes the counts of the module's places not yet written and forgets its places.
void flush_repeated_errors(const module* owner);
// The same for every owner.
void flush_all_repeated_errors();
