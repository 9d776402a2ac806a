#pragma once
// The kinds of time-based value. The member's name is part of the stored keys ("Amount_Life").

#include <cstdint>
#include <string_view>

namespace velmora {

enum class TimeValue : std::int32_t { Life = 0 };

// The member's name, as the stored keys spell it.
constexpr std::string_view MemberName(TimeValue value) {
  switch (value) {
    case TimeValue::Life:
      return "Life";
  }
  return "Life";
}

}  // namespace velmora
