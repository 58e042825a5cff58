// How a script's number becomes one of Dear ImGui's number types. Every double has a
// defined result: NaN, the infinities and numbers far outside the target are no errors.
#pragma once

#include <cstdint>

namespace imgui_bind {

// Truncated toward zero. NaN, the infinities and numbers beyond the 64-bit range give 0.
inline int64_t TruncateToInt64(double value) {
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return 0;
    return static_cast<int64_t>(value);
}

// The low 32 bits of the truncated value, so 4278255360 and -1 are both colours.
inline uint32_t LowBits32(double value) { return static_cast<uint32_t>(TruncateToInt64(value)); }

// The same 32 bits seen as a signed number: 2.9 gives 2, -2.9 gives -2, 4294967295 gives -1.
inline int32_t ToInt32(double value) { return static_cast<int32_t>(LowBits32(value)); }

// Single precision; values beyond its range become infinities, as IEEE conversion does.
inline float ToFloat(double value) { return static_cast<float>(value); }

}  // namespace imgui_bind
