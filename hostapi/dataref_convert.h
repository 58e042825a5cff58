// Value conversions shared by the dataref registry, its accessors and its Lua functions.
#pragma once

#include <climits>
#include <cstdint>
#include <string_view>

#include "hostapi/script_args.h"

// Rounds to the nearest float.
inline float dref_to_float(double value) { return static_cast<float>(value); }

// Truncates toward zero; a value that does not fit gives INT32_MIN, as the hardware does.
inline int dref_to_int(double value) { return index_from_number(value); }

// The C library's atoi rule: leading white space, an optional sign, decimal digits; text
// without leading digits gives 0. Unlike atoi, a value beyond 32 bits saturates instead of
// being undefined.
inline int dref_parse_int(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > int64_t{INT_MAX} + 1) value = int64_t{INT_MAX} + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    return static_cast<int>(value);
}
