#include "core/log.h"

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

// Where a call level stands: "=name" chunks show the name, an empty short source "memory".
const char* level_source(const lua_Debug& ar) {
    const char* source = (ar.source && ar.source[0] == '=') ? ar.source + 1 : ar.short_src;
    return source[0] ? source : "memory";
}

void write_location_lines(lua_State* L, std::string& prefix) {
    lua_Debug ar;
    for (int level = 0; lua_getstack(L, level, &ar); ++level) {
        if (level == 0) prefix = log_prefix('E');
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

std::string log_prefix(char level) {
    float t = g_network_time_ref ? SKVGetDataf(g_network_time_ref) : 0.0f;
    // Fields computed separately in single precision: 59.9999 s shows as 0:00:60.000.
    int hours = static_cast<int>(t / 3600.0f);
    int minutes = static_cast<int>(t / 60.0f) - hours * 60;
    float seconds = t - static_cast<float>(hours) * 3600.0f - static_cast<float>(minutes) * 60.0f;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "%d:%02d:%06.3f %c/LUA: ", hours, minutes, static_cast<double>(seconds),
                  level);
    return prefix;
}

int log_message(lua_State* L, const char* format, ...) {
    std::string prefix = log_prefix('I');
    if (L) write_location_lines(L, prefix);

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
