#pragma once
// Seconds of the app clock as they are stored and summed. A stored second may have been altered
// (or be "1e300"): reading one never overflows, and sums that could are held at the limits.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// A stored second: the whole text as a floating-point number (in the "." form first, then in the
// current locale's), truncated toward zero and clamped to the 64-bit range. Nothing when the text
// is no number.
std::optional<std::int64_t> ParseSeconds(std::string_view text);

// Truncated toward zero and clamped to the 64-bit range; NaN gives 0.
std::int64_t ClampToInt64(double value);

// a + b, held at the 64-bit limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace velmora
