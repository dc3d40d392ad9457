/*
 * Gives patterns their log names and, while emulation is on, records each requested pattern before
 * logging it.
 */
#include "engine/audio/haptics.h"

#include "engine/base/log.h"

namespace engine {

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::None: return "None";
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
  }
  // Reached only by a value outside the enum, such as a cast integer; with no default case,
  // compilers can warn about an unhandled pattern.
  return "None";
}

void DesktopHaptics::Play(HapticPattern pattern) {
  if (!emulate_ || pattern == HapticPattern::None) return;
  played_.push_back(pattern);
  LogInfo(std::string("Haptics: ") + HapticPatternName(pattern));
}

}  // namespace engine
