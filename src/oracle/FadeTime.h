#pragma once

namespace velmora {

// The answer's fade-in, the ask sequence's wait, and each half of a floating prompt's fade.
inline constexpr float kFadeTime = 1.1899406f;

}  // namespace velmora
