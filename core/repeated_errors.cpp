#include "core/repeated_errors.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/log.h"

namespace {
struct seen_traceback {
    std::string text;
    int64_t repeats = 0;   // times seen after the first
    int64_t reported = 0;  // the repeat count last written
};

// Enough distinct errors at a time for one error reached along a few dozen paths (a
// finalizer runs wherever a collection happens); the oldest gives way to a new one.
constexpr size_t remembered = 32;
std::vector<seen_traceback> g_seen;

bool is_power_of_ten(int64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// The error message: the traceback's first line.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

void report_repeats(seen_traceback& seen) {
    if (seen.repeats == seen.reported) return;
    log_message(nullptr, "traceback: the error '%s' came again, %lld times in all\n", first_line(seen.text).c_str(),
                static_cast<long long>(seen.repeats + 1));
    seen.reported = seen.repeats;
}
}  // namespace

void log_traceback(const char* text) {
    for (seen_traceback& seen : g_seen) {
        if (seen.text != text) continue;
        ++seen.repeats;
        if (is_power_of_ten(seen.repeats + 1)) report_repeats(seen);
        return;
    }
    if (g_seen.size() == remembered) {
        report_repeats(g_seen.front());
        g_seen.erase(g_seen.begin());
    }
    g_seen.push_back({text});
    log_message(nullptr, "traceback: %s\n", text);
}

void flush_repeated_tracebacks() {
    for (seen_traceback& seen : g_seen) report_repeats(seen);
    g_seen.clear();
}
