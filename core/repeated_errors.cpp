#include "core/repeated_errors.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "core/log.h"

namespace {
struct seen_place {
    log_place place;
    std::string latest;    // the first line of the place's latest text
    int64_t repeats = 0;   // times seen after the first
    int64_t reported = 0;  // the repeat count last written
};

// Enough places at a time for one error reached along a few dozen paths; the place seen least
// recently gives way to a new one.
constexpr size_t remembered = 32;
// Each owner's places, the most recently seen last.
std::map<const module*, std::vector<seen_place>> g_seen;

bool is_power_of_ten(int64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// A text written in full can be long; its count line shows its first line, cut as a log line is.
std::string first_line(const char* text) {
    const std::string_view whole(text);
    return std::string(whole.substr(0, std::min<size_t>(whole.find('\n'), 2047)));
}

void report_repeats(seen_place& seen) {
    if (seen.repeats == seen.reported) return;
    log_message(nullptr, "%s'%s'%s came again, %lld times in all\n", seen.place.count_head.c_str(),
                seen.latest.c_str(), seen.place.count_tail.c_str(), static_cast<long long>(seen.repeats + 1));
    seen.reported = seen.repeats;
}
}  // namespace

bool first_time_at(const log_place& place, const char* text) {
    std::vector<seen_place>& places = g_seen[place.owner];
    const auto found =
        std::find_if(places.begin(), places.end(), [&](const seen_place& s) { return s.place.key == place.key; });
    if (found != places.end()) {
        std::rotate(found, found + 1, places.end());
        seen_place& seen = places.back();
        seen.latest = first_line(text);
        ++seen.repeats;
        if (is_power_of_ten(seen.repeats + 1)) report_repeats(seen);
        return false;
    }
    if (places.size() == remembered) {
        report_repeats(places.front());
        places.erase(places.begin());
    }
    places.push_back({place, first_line(text)});
    return true;
}

void flush_repeated_errors(const module* owner) {
    const auto found = g_seen.find(owner);
    if (found == g_seen.end()) return;
    std::vector<seen_place> places = std::move(found->second);
    g_seen.erase(found);
    for (seen_place& seen : places) report_repeats(seen);
}

void flush_all_repeated_errors() {
    while (!g_seen.empty()) flush_repeated_errors(g_seen.begin()->first);
}
