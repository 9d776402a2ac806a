/*
 * Turns stored text into whole seconds and keeps sums within 64 bits; ParseSeconds reads a double
 * first and leaves the range to ClampToInt64.
 */
#include "lives/Seconds.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace velmora {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

std::optional<double> ParseDouble(std::string_view text, const std::locale& locale) {
  std::istringstream in{std::string(text)};
  in.imbue(locale);
  double value = 0;
  in >> std::noskipws >> value;
  // Reaching the end shows that the whole text was used: "12x" stops at the x and gives nothing,
  // as does a leading space.
  if (in.fail() || !in.eof()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int64_t> ParseSeconds(std::string_view text) {
  std::optional<double> value = ParseDouble(text, std::locale::classic());
  if (!value) value = ParseDouble(text, std::locale());
  if (!value || std::isnan(*value)) return std::nullopt;
  return ClampToInt64(*value);
}

std::int64_t ClampToInt64(double value) {
  // 2^63 is exact as a double; every double below it (and at or above -2^63) converts.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  // Tested before the cast, because converting an out-of-range double is undefined; 1e300 becomes
  // the maximum.
  if (value >= kLimit) return Limits::max();
  if (value <= -kLimit) return Limits::min();
  return static_cast<std::int64_t>(value);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // Only operands of the same sign can overflow, so the sign of b tells which limit was passed.
  return b > 0 ? Limits::max() : Limits::min();
}

}  // namespace velmora
