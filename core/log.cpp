#include "core/log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace {
constexpr size_t line_buffer_size = 2048;

// A text longer than the buffer loses its tail. When the whole text ended its line, the cut
// one ends it too, so the next line of the host log does not run on from it.
void keep_line_end(char (&buffer)[line_buffer_size], int length, bool whole_ends_line) {
    if (length >= static_cast<int>(line_buffer_size) && whole_ends_line) buffer[line_buffer_size - 2] = '\n';
}

// Whether the whole formatted text ends with a line end. A format whose last character is
// a line end, or that holds no conversion, settles it; otherwise the text is formatted once
// more in full.
bool whole_text_ends_line(const char* format, va_list args, int length) {
    const size_t format_length = std::strlen(format);
    if (format_length > 0 && format[format_length - 1] == '\n') return true;
    if (std::strchr(format, '%') == nullptr || length <= 0) return false;
    std::unique_ptr<char[]> whole(new (std::nothrow) char[static_cast<size_t>(length) + 1]);
    if (!whole) return false;
    std::vsnprintf(whole.get(), static_cast<size_t>(length) + 1, format, args);
    return whole[static_cast<size_t>(length) - 1] == '\n';
}

void write_log_and_stdout(const char* prefix, const char* text) {
    SKVDebugString(prefix);
    SKVDebugString(text);
    std::fputs(prefix, stdout);
    std::fputs(text, stdout);
}

struct stamp_fields {
    int hours;
    int minutes;
    float seconds;
};

// Fields computed separately in single precision: 59.9999 s shows as 0:00:60.000. A time
// whose hours an int cannot hold shows the last (or first) time the stamp can show; NaN as 0.
stamp_fields stamp_of(float t) {
    if (std::isnan(t)) t = 0.0f;
    const float hours = std::trunc(t / 3600.0f);
    if (hours >= 2147483648.0f) return {INT_MAX, 59, 59.999f};
    if (hours < -2147483648.0f) return {INT_MIN, -59, -59.999f};
    const int h = static_cast<int>(hours);
    // The two terms round apart at large times, never by more than an int holds.
    const double m = std::clamp(static_cast<double>(std::trunc(t / 60.0f)) - h * 60.0, double{INT_MIN},
                                double{INT_MAX});
    const int minutes = static_cast<int>(m);
    return {h, minutes, t - static_cast<float>(h) * 3600.0f - static_cast<float>(minutes) * 60.0f};
}

float network_time() { return g_network_time_ref ? SKVGetDataf(g_network_time_ref) : 0.0f; }

std::string prefix_at(float t, char level) {
    const stamp_fields f = stamp_of(t);
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%d:%02d:%06.3f %c/LUA: ", f.hours, f.minutes, static_cast<double>(f.seconds),
                  level);
    return prefix;
}

void write_location_lines(lua_State* L, float t, std::string& prefix) {
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); ++level) {
        if (level == 0) prefix = prefix_at(t, 'E');
        lua_getinfo(L, "nSl", &ar);
        const char* indent = level == 0 ? "" : " -> ";
        char line[line_buffer_size];
        const int length =
            ar.name ? std::snprintf(line, sizeof line, "%sIn %s on line %d of '%s':\n", indent, ar.name,
                                    ar.currentline, level_source(ar))
                    : std::snprintf(line, sizeof line, "%sOn line %d of '%s':\n", indent, ar.currentline,
                                    level_source(ar));
        keep_line_end(line, length, true);
        write_log_and_stdout(prefix.c_str(), line);
    }
}
}  // namespace

const char* level_source(const lua_Debug& ar) {
    const char* source = (ar.source && ar.source[0] == '=') ? ar.source + 1 : ar.short_src;
    return source[0] ? source : "memory";
}

std::string log_prefix(char level) { return prefix_at(network_time(), level); }

int log_message(lua_State* L, const char* format, ...) {
    // One time for every line of the entry.
    const float t = network_time();
    std::string prefix = prefix_at(t, 'I');
    if (L) write_location_lines(L, t, prefix);

    char message[line_buffer_size];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (length < 0) message[0] = '\0';
    if (length >= static_cast<int>(sizeof message))
        keep_line_end(message, length, whole_text_ends_line(format, again, length));
    va_end(again);

    std::string line = prefix + message;
    SKVDebugString(line.c_str());
    std::fputs(line.c_str(), stdout);
    return length;
}
