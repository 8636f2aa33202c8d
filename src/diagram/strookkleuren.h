#pragma once
// The strip's plain colours, shared by the outline and the condition symbols.
#include "platform/tekenvlak.h"

namespace diagram {
inline constexpr platform::Kleur kRood = platform::RGB(255, 0, 0);
inline constexpr platform::Kleur kGeel = platform::RGB(255, 255, 0);
inline constexpr platform::Kleur kZwart = platform::RGB(0, 0, 0);
}  // namespace diagram
