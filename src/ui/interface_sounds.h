// The interface sounds and their vibrations: which clip and haptic pattern
// each moment of the game plays, under the player's sound and vibration
// settings. Screens reach it through their ScreenServices; the board plays
// its moves' sounds through the game screen.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/haptics.h"

namespace engine {
class AudioOutput;
struct AudioClip;
}  // namespace engine

namespace nonogram {

class GameData;

// The interface sounds.
enum class SoundCode {
  NONE = 0,
  ButtonClick = 1,
  Mistake = 2,
  SetDot = 3,
  SetCross = 4,
  SetHint = 5,
  WinScreen = 6,
  NoLivesScreen = 7,
  RowSolved = 8,
  DotsFilled = 9,
  LongTap = 10,
};

// "ButtonClick" for ButtonClick, ... ("NONE" for NONE).
const char* SoundCodeName(SoundCode code);

// One interface sound: its clip (optional) and its vibration.
struct SoundItem {
  SoundCode code = SoundCode::NONE;
  std::shared_ptr<const engine::AudioClip> clip;
  engine::HapticPattern vibrate = engine::HapticPattern::None;
  // "Button Click (click) [Selection]": the code spaced, the clip name or " ( NO )", the pattern.
  std::string name() const;
};

class InterfaceSounds {
 public:
  // Interface clips by code name ("ButtonClick", "Mistake", ...), as the app loads them.
  using ClipTable = std::vector<std::pair<std::string, std::shared_ptr<const engine::AudioClip>>>;

  // Everything outlives the sounds; a missing one answers as an absent
  // device would (no sound, no vibration), missing settings allow both.
  InterfaceSounds(GameData* gameData, engine::AudioOutput* audio, engine::Haptics* haptics)
      : game_data_(gameData), audio_(audio), haptics_(haptics) {}

  // The game's default table: each code with its clip from `clips` (by code
  // name; none when missing) and a vibration pattern.
  static std::vector<SoundItem> DefaultSounds(const ClipTable& clips);

  // The table; the first item with a code is the one played.
  const std::vector<SoundItem>& sounds() const { return sounds_; }
  void set_sounds(std::vector<SoundItem> sounds) { sounds_ = std::move(sounds); }

  // Plays the item's clip (sound on) and, independently, its vibration (vibration on).
  void PlaySound(SoundCode code) const;
  // Plays ButtonClick.
  void PlayButtonSound() const { PlaySound(SoundCode::ButtonClick); }

 private:
  GameData* game_data_;
  engine::AudioOutput* audio_;
  engine::Haptics* haptics_;
  std::vector<SoundItem> sounds_;
};

}  // namespace nonogram
