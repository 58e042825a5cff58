// Conversions between the host's stored doubles and the ints and floats of the SDK.
// Out-of-range values saturate instead of being undefined.
#ifndef SKV_DATA_CONVERT_H
#define SKV_DATA_CONVERT_H

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

namespace skv_host::detail {

inline int to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

inline float to_float(double v) {
    if (v > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (v < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

template <class T>
T from_double(double v);
template <>
inline int from_double<int>(double v) { return to_int(v); }
template <>
inline float from_double<float>(double v) { return to_float(v); }

}  // namespace skv_host::detail

#endif
