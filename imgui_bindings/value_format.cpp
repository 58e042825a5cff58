#include "imgui_bindings/value_format.h"

#include <cstring>

namespace imgui_bind {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips up to two digits; false when a third follows.
bool SkipNumber(const char*& p) {
    for (int digits = 0; IsDigit(*p); ++p)
        if (++digits > 2) return false;
    return true;
}

// Reads one conversion after its '%'; p ends on the character after the conversion type.
bool ReadConversion(const char*& p, ValueKind kind) {
    while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) ++p;
    if (!SkipNumber(p)) return false;
    if (*p == '.') {
        ++p;
        if (!SkipNumber(p)) return false;
    }
    const char* types = kind == ValueKind::Float ? "fFeEgGaA" : "diuxXo";
    if (*p == '\0' || std::strchr(types, *p) == nullptr) return false;
    ++p;
    return true;
}

}  // namespace

bool FitsOneValue(const char* format, ValueKind kind) {
    int conversions = 0;
    for (const char* p = format; *p != '\0';) {
        if (*p++ != '%') continue;
        if (*p == '%') {
            ++p;
            continue;
        }
        if (!ReadConversion(p, kind) || ++conversions > 1) return false;
    }
    return conversions == 1;
}

}  // namespace imgui_bind
