// A small synthesiser for interface sounds: notes made of sine partials,
// optionally frequency-modulated and mixed with soft noise, each shaped by
// a rise, an exponential decay and a fade to silence, rendered into a clip.
// Every note starts and ends at zero, so clips never pop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

// One sine component of a note: a multiple of the note's frequency.
struct Partial {
  double ratio = 1;  // frequency as a multiple of the note's
  double gain = 1;   // level relative to the note's
  double decay = 0;  // its own extra decay time constant in seconds (0: only the note's)
};

// One note of a synthesised sound.
struct SynthNote {
  double start = 0;        // seconds from the clip's start
  double length = 0.2;     // seconds until the note has faded to silence
  double frequency = 440;  // Hz at the note's start
  double glide_to = 0;     // Hz reached at the note's end, gliding evenly in pitch (0: none)
  double gain = 1;         // level against the clip's other notes
  double attack = 0.004;   // seconds of the rise from silence
  double decay = 0.1;      // time constant of the fall after the rise (0: held until the fade)
  std::vector<Partial> partials = std::vector<Partial>(1);  // one plain sine
  double fm_ratio = 0;     // modulator frequency as a multiple of the note's (0: no modulation)
  double fm_index = 0;     // modulation depth at the start, in radians
  double fm_decay = 0;     // time constant of the depth's fall (0: constant)
  double noise = 0;        // level of soft noise mixed in, relative to the note's (clicks, thuds)
  double noise_decay = 0;  // the noise's own extra decay time constant in seconds (0: only the note's)
  double noise_cutoff = 2500;  // Hz above which the noise is softened
};

// Renders `notes` into a mono clip whose loudest sample is `peak` of full
// scale (0..1), at `sample_rate`. The clip ends where the last note ends.
AudioClip Synthesize(std::string name, const std::vector<SynthNote>& notes, double peak,
                     int sample_rate = 44100);

// The bytes of a WAV file (RIFF, 16-bit PCM, mono) holding the clip.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
