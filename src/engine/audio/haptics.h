// Haptic feedback: a small set of named vibration patterns and the device
// interface that plays them. Phones implement it over their vibration
// service; a desktop has no motor, so its implementation reports haptics as
// unsupported unless emulation is switched on, in which case it records
// (and logs) every pattern it is asked to play.
#pragma once

#include <string>
#include <vector>

namespace engine {

// The patterns a game can ask for; None plays nothing.
enum class HapticPattern { None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// "Selection", "LightImpact", ... ("None" for None).
const char* HapticPatternName(HapticPattern pattern);

// The device's vibration motor.
class Haptics {
 public:
  virtual ~Haptics() = default;
  // Whether this device can play patterns at all.
  virtual bool supported() const = 0;
  // Plays one pattern; does nothing when unsupported or for None.
  virtual void Play(HapticPattern pattern) = 0;
};

// A desktop's haptics: unsupported, unless emulated (then patterns are recorded).
class DesktopHaptics final : public Haptics {
 public:
  explicit DesktopHaptics(bool emulate = false) : emulate_(emulate) {}

  // Emulation makes the desktop answer like a phone with a motor.
  bool emulated() const { return emulate_; }
  void set_emulated(bool on) { emulate_ = on; }

  bool supported() const override { return emulate_; }
  void Play(HapticPattern pattern) override;

  // The patterns played while emulated, oldest first.
  const std::vector<HapticPattern>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 private:
  bool emulate_;
  std::vector<HapticPattern> played_;
};

}  // namespace engine
