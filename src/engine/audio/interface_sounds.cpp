#include "engine/audio/interface_sounds.h"

#include "engine/audio/synth.h"

namespace engine {

namespace {

// Note frequencies in Hz (equal temperament, A4 = 440).
constexpr double kC4 = 261.63, kEb4 = 311.13, kG4 = 392.00;
constexpr double kD3 = 146.83, kG3 = 196.00, kE4 = 329.63;
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kB6 = 1975.53;

// A note's timing and level; the timbres below add their attack and partials.
SynthNote Note(double start, double frequency, double length, double decay, double gain, double attack) {
  SynthNote n;
  n.start = start;
  n.frequency = frequency;
  n.length = length;
  n.decay = decay;
  n.gain = gain;
  n.attack = attack;
  return n;
}

// A mallet tone: a strong fundamental with a quick, bright overtone, as a
// small marimba bar sounds.
SynthNote Mallet(double start, double frequency, double length, double decay, double gain = 1) {
  SynthNote n = Note(start, frequency, length, decay, gain, 0.002);
  n.partials = {{1, 1, 0}, {3.93, 0.22, 0.012}, {2.0, 0.12, 0.05}};
  return n;
}

// A bell tone: light modulation at a bell's uneven ratio that fades, leaving a clear sine.
SynthNote Bell(double start, double frequency, double length, double decay, double gain = 1) {
  SynthNote n = Note(start, frequency, length, decay, gain, 0.003);
  n.partials = {{1, 1, 0}, {2, 0.25, decay * 0.5}};
  n.fm_ratio = 1.4;
  n.fm_index = 0.9;
  n.fm_decay = 0.05;
  return n;
}

// A soft, rounded tone (odd harmonics falling fast), for the sadder sounds.
SynthNote Soft(double start, double frequency, double length, double decay, double gain = 1) {
  SynthNote n = Note(start, frequency, length, decay, gain, 0.012);
  n.partials = {{1, 1, 0}, {3, 0.11, 0}, {5, 0.04, 0}};
  return n;
}

std::vector<SynthNote> ButtonClick() {
  // A short, dry tick that falls in pitch, with a breath of noise for the edge.
  SynthNote n;
  n.length = 0.05;
  n.frequency = 1600;
  n.glide_to = 950;
  n.attack = 0.0008;
  n.decay = 0.011;
  n.partials = {{1, 1, 0}, {2, 0.25, 0.005}};
  n.noise = 0.12;
  n.noise_decay = 0.004;
  return {n};
}

std::vector<SynthNote> Mistake() {
  // Two low, falling thuds: a dull "uh-oh" with a little grit at the start.
  std::vector<SynthNote> notes;
  for (auto [start, frequency] : {std::pair{0.0, kG3}, std::pair{0.11, kD3}}) {
    SynthNote n;
    n.start = start;
    n.frequency = frequency;
    n.glide_to = frequency * 0.85;
    n.length = 0.24;
    n.attack = 0.004;
    n.decay = 0.075;
    // The harmonics carry the thud on small speakers that cannot play its fundamental.
    n.partials = {{1, 1, 0}, {2, 0.5, 0.05}, {3, 0.3, 0.03}};
    n.fm_ratio = 1;
    n.fm_index = 1.4;
    n.fm_decay = 0.04;
    n.noise = 0.3;
    n.noise_decay = 0.012;
    n.noise_cutoff = 900;
    notes.push_back(n);
  }
  return notes;
}

std::vector<SynthNote> SetDot() { return {Mallet(0, kA5, 0.12, 0.035)}; }

std::vector<SynthNote> SetCross() {
  // Lower and duller than a dot, falling slightly: a cell ruled out.
  SynthNote n = Mallet(0, kD5, 0.1, 0.028);
  n.glide_to = kD5 * 0.9;
  n.partials = {{1, 1, 0}, {2.0, 0.18, 0.02}};
  n.noise = 0.08;
  n.noise_decay = 0.008;
  return {n};
}

std::vector<SynthNote> SetHint() {
  // A quick upward sparkle.
  return {Bell(0, kE6, 0.32, 0.09, 0.8), Bell(0.07, kB6, 0.38, 0.11, 0.7)};
}

std::vector<SynthNote> WinScreen() {
  // A rising major arpeggio that settles on a ringing top note over a soft low C.
  return {Mallet(0.00, kC5, 0.45, 0.16), Mallet(0.09, kE5, 0.45, 0.16), Mallet(0.18, kG5, 0.45, 0.16),
          Bell(0.27, kC6, 1.0, 0.32, 0.9), Soft(0.27, kC4, 0.95, 0.35, 0.5)};
}

std::vector<SynthNote> NoLivesScreen() {
  // Three soft notes falling through a minor chord.
  return {Soft(0.00, kG4, 0.4, 0.18), Soft(0.18, kEb4, 0.4, 0.18), Soft(0.36, kC4, 0.7, 0.3)};
}

std::vector<SynthNote> RowSolved() {
  // A bright two-note chime, a fourth apart.
  return {Bell(0, kG5, 0.4, 0.14), Bell(0.09, kC6, 0.52, 0.2)};
}

std::vector<SynthNote> DotsFilled() {
  // Two identical short buzzes: "no more".
  SynthNote n;
  n.frequency = kE4;
  n.length = 0.085;
  n.attack = 0.004;
  n.decay = 0.05;
  n.partials = {{1, 1, 0}, {2, 0.45, 0}, {3, 0.3, 0}, {4, 0.12, 0}};
  SynthNote second = n;
  second.start = 0.12;
  return {n, second};
}

std::vector<SynthNote> LongTap() {
  // A soft rising blip: the press has turned into something else.
  SynthNote n;
  n.frequency = 520;
  n.glide_to = 780;
  n.length = 0.14;
  n.attack = 0.012;
  n.decay = 0;
  n.partials = {{1, 1, 0}, {2, 0.2, 0}};
  return {n};
}

struct Recipe {
  const char* name;
  std::vector<SynthNote> (*notes)();
  double peak;  // loud enough to hear, with room for several sounds at once
};

const Recipe kRecipes[] = {
    {"ButtonClick", ButtonClick, 0.35}, {"Mistake", Mistake, 0.55},     {"SetDot", SetDot, 0.4},
    {"SetCross", SetCross, 0.38},       {"SetHint", SetHint, 0.4},      {"WinScreen", WinScreen, 0.55},
    {"NoLivesScreen", NoLivesScreen, 0.5}, {"RowSolved", RowSolved, 0.5}, {"DotsFilled", DotsFilled, 0.42},
    {"LongTap", LongTap, 0.35},
};

}  // namespace

const std::vector<std::string>& InterfaceSoundNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : kRecipes) out.emplace_back(r.name);
    return out;
  }();
  return names;
}

std::shared_ptr<const AudioClip> SynthesizeSound(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return std::make_shared<const AudioClip>(Synthesize(r.name, r.notes(), r.peak));
  return nullptr;
}

}  // namespace engine
