// Window edges come from scripts as any 32-bit ints, window sizes as any numbers and Dear
// ImGui's clip rectangles as any floats; sums and conversions of them must not overflow.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

namespace flwnd {

inline int SaturatedInt(int64_t value) {
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Truncated toward zero; beyond the int range saturated, NaN 0.
inline int TruncatedInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT_MIN;
    if (value >= 2147483648.0) return INT_MAX;
    return static_cast<int>(value);
}

inline int TruncatedInt(float value) { return TruncatedInt(static_cast<double>(value)); }

}  // namespace flwnd
