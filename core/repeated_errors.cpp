#include "core/repeated_errors.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/log.h"

namespace {
// Enough texts for the different mistakes one line can meet (a loop loading several images);
// a text that changes every time (a number in it) stops here.
constexpr size_t texts_in_full = 5;

struct seen_place {
    log_place place;
    std::vector<size_t> written;  // the texts written in full, by their hashes
    std::string latest;           // the first line of the latest text counted
    int64_t counted = 0;          // the failures not written in full
    int64_t reported = 0;         // the count last written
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

// A traceback's stack tells the paths to the failure apart, not the failure itself.
size_t failure_hash(const char* text) {
    const std::string_view whole(text);
    return std::hash<std::string_view>{}(whole.substr(0, whole.find("\nstack traceback:")));
}

// A text written in full can be long; its count line shows its first line, cut as a log line is.
std::string first_line(const char* text) {
    const std::string_view whole(text);
    return std::string(whole.substr(0, std::min<size_t>(whole.find('\n'), 2047)));
}

void report_count(seen_place& seen) {
    if (seen.counted == seen.reported) return;
    const log_place& p = seen.place;
    log_message(nullptr, "%s%lld more %s%s followed%s, the latest '%s'\n", p.count_head.c_str(),
                static_cast<long long>(seen.counted), p.kind, seen.counted == 1 ? "" : "s", p.where.c_str(),
                seen.latest.c_str());
    seen.reported = seen.counted;
}

// Whether the text is to be written in full at a place already seen; otherwise counts it.
bool written_at(seen_place& seen, const char* text) {
    const size_t hash = failure_hash(text);
    const bool known = std::find(seen.written.begin(), seen.written.end(), hash) != seen.written.end();
    if (!known && seen.written.size() < texts_in_full) {
        seen.written.push_back(hash);
        return true;
    }
    seen.latest = first_line(text);
    ++seen.counted;
    if (seen.counted >= 10 && is_power_of_ten(seen.counted)) report_count(seen);
    return false;
}
}  // namespace

bool new_failure_at(const log_place& place, const char* text) {
    std::vector<seen_place>& places = g_seen[place.owner];
    const auto found =
        std::find_if(places.begin(), places.end(), [&](const seen_place& s) { return s.place.key == place.key; });
    if (found != places.end()) {
        std::rotate(found, found + 1, places.end());
        return written_at(places.back(), text);
    }
    if (places.size() == remembered) {
        report_count(places.front());
        places.erase(places.begin());
    }
    places.push_back({place, {failure_hash(text)}, "", 0, 0});
    return true;
}

void flush_repeated_errors(const module* owner) {
    const auto found = g_seen.find(owner);
    if (found == g_seen.end()) return;
    std::vector<seen_place> places = std::move(found->second);
    g_seen.erase(found);
    for (seen_place& seen : places) report_count(seen);
}

// Over the owners there are now, once each: a count line written on the way adds none.
void flush_all_repeated_errors() {
    std::vector<const module*> owners;
    for (const auto& [owner, places] : g_seen) owners.push_back(owner);
    for (const module* owner : owners) flush_repeated_errors(owner);
}
