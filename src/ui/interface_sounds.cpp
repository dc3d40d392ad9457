/*
 * Maps a sound code to a table entry and plays that entry's clip and vibration, each under its own
 * setting. The table starts empty, so PlaySound does nothing until set_sounds has been given one,
 * for example the result of DefaultSounds.
 */
#include "ui/interface_sounds.h"

#include <algorithm>
#include <cctype>

#include "data/game_data.h"
#include "engine/audio/audio.h"

namespace nonogram {

namespace {

// "ButtonClick" → "Button Click".
std::string Spaced(const std::string& code) {
  std::string out;
  for (size_t i = 0; i < code.size(); ++i) {
    // The first letter gets no space before it. Every later capital does, so "RowSolved" becomes
    // "Row Solved" and "NONE" becomes "N O N E". The cast is needed because isupper is undefined
    // for negative char values.
    if (i > 0 && std::isupper(static_cast<unsigned char>(code[i]))) out += ' ';
    out += code[i];
  }
  return out;
}

}  // namespace

const char* SoundCodeName(SoundCode code) {
  using C = SoundCode;
  switch (code) {
    case C::NONE: return "NONE";
    case C::ButtonClick: return "ButtonClick";
    case C::Mistake: return "Mistake";
    case C::SetDot: return "SetDot";
    case C::SetCross: return "SetCross";
    case C::SetHint: return "SetHint";
    case C::WinScreen: return "WinScreen";
    case C::NoLivesScreen: return "NoLivesScreen";
    case C::RowSolved: return "RowSolved";
    case C::DotsFilled: return "DotsFilled";
    case C::LongTap: return "LongTap";
  }
  // Reached only by a value outside the enum, since each listed code returns above.
  return "NONE";
}

// An item for RowSolved with no clip and no pattern reads "Row Solved ( NO )".
std::string SoundItem::name() const {
  std::string out = Spaced(SoundCodeName(code));
  out += clip ? " (" + clip->name + ")" : std::string(" ( NO )");
  if (vibrate != engine::HapticPattern::None) out += std::string(" [") + engine::HapticPatternName(vibrate) + "]";
  return out;
}

std::vector<SoundItem> InterfaceSounds::DefaultSounds(const ClipTable& clips) {
  using P = engine::HapticPattern;
  // Light feedback for the frequent taps, stronger for outcomes.
  const std::pair<SoundCode, P> table[] = {
      {SoundCode::ButtonClick, P::Selection},     {SoundCode::Mistake, P::Failure},
      {SoundCode::SetDot, P::LightImpact},        {SoundCode::SetCross, P::LightImpact},
      {SoundCode::SetHint, P::Success},           {SoundCode::WinScreen, P::Success},
      {SoundCode::NoLivesScreen, P::Warning},     {SoundCode::RowSolved, P::MediumImpact},
      {SoundCode::DotsFilled, P::Warning},        {SoundCode::LongTap, P::MediumImpact},
  };
  std::vector<SoundItem> out;
  for (const auto& [code, pattern] : table) {
    SoundItem item;
    item.code = code;
    item.vibrate = pattern;
    // The scan does not stop at a match, so the last clip with a repeated name wins; with no match
    // the clip stays null and the item still vibrates.
    for (const auto& [name, clip] : clips)
      if (name == SoundCodeName(code)) item.clip = clip;
    out.push_back(item);
  }
  return out;
}

void InterfaceSounds::PlaySound(SoundCode code) const {
  auto it = std::find_if(sounds_.begin(), sounds_.end(), [&](const SoundItem& s) { return s.code == code; });
  // A code that is not in the table is silently ignored.
  if (it == sounds_.end()) return;
  if (it->clip && audio_ && (!game_data_ || game_data_->IsSoundEnabled())) audio_->PlayOneShot(it->clip);
  // Vibration does not depend on sound: a muted player still feels a mistake.
  if (haptics_ && haptics_->supported() && (!game_data_ || game_data_->IsVibrationEnabled()) &&
      it->vibrate != engine::HapticPattern::None)
    haptics_->Play(it->vibrate);
}

}  // namespace nonogram
