// The interface sounds of the game, synthesised at start-up instead of read
// from files: one short clip per sound name. The names are those of the
// screen stack's sound codes ("ButtonClick", "Mistake", ...), so the table
// can be filled without knowing the code's numbers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// The names of every sound that has a clip, in the order of their codes.
const std::vector<std::string>& InterfaceSoundNames();

// A new clip for the sound `name` (mono, 16 bit, 44.1 kHz), or null for a
// name without a sound ("NONE", anything unknown).
std::shared_ptr<const AudioClip> SynthesizeSound(std::string_view name);

}  // namespace engine
