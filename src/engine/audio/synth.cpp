#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The longest fade to silence at a note's end; short notes fade over their last third.
constexpr double kMaxFade = 0.03;

// Half a cosine from 0 to 1 as x goes from 0 to 1: smooth at both ends.
double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

// A small deterministic noise source, so a clip is the same on every start.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  // White noise in [-1, 1].
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

void RenderNote(const SynthNote& note, int rate, uint32_t seed, std::vector<double>& out) {
  const size_t first = static_cast<size_t>(std::llround(std::max(0.0, note.start) * rate));
  const size_t count = static_cast<size_t>(std::llround(std::max(0.0, note.length) * rate));
  if (count == 0) return;
  if (out.size() < first + count) out.resize(first + count, 0.0);

  const double length = static_cast<double>(count) / rate;
  const double fade = std::min(kMaxFade, length / 3);
  const double attack = std::clamp(note.attack, 1.0 / rate, std::max(1.0 / rate, length - fade));
  // An even glide in pitch: the frequency changes by the same ratio every second.
  const double glide_rate = note.glide_to > 0 && note.frequency > 0 ? std::log(note.glide_to / note.frequency) / length : 0;

  Noise noise(seed);
  double smoothed_noise = 0;
  // A one-pole low-pass takes the hiss out of the noise.
  const double noise_pole = std::exp(-kTwoPi * std::max(1.0, note.noise_cutoff) / rate);
  // Each partial and the modulator keep their own phase, wrapped on its own
  // turn, so ratios that are not whole numbers never jump.
  std::vector<double> phases(note.partials.size(), 0.0);
  double modulator_phase = 0;

  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = RaisedCosine(t / attack);
    if (note.decay > 0 && t > attack) envelope *= std::exp(-(t - attack) / note.decay);
    envelope *= RaisedCosine((length - t) / fade);

    const double index = note.fm_decay > 0 ? note.fm_index * std::exp(-t / note.fm_decay) : note.fm_index;
    const double modulation = note.fm_ratio > 0 ? index * std::sin(modulator_phase) : 0;
    double value = 0;
    for (size_t k = 0; k < note.partials.size(); ++k) {
      const Partial& p = note.partials[k];
      double level = p.gain;
      if (p.decay > 0) level *= std::exp(-t / p.decay);
      value += level * std::sin(phases[k] + modulation);
    }
    if (note.noise > 0) {
      smoothed_noise = noise_pole * smoothed_noise + (1 - noise_pole) * noise.Next();
      double level = note.noise * 4;  // the low-pass takes most of the level away
      if (note.noise_decay > 0) level *= std::exp(-t / note.noise_decay);
      value += level * smoothed_noise;
    }
    out[first + i] += note.gain * envelope * value;

    const double step = kTwoPi * note.frequency * std::exp(glide_rate * t) / rate;
    for (size_t k = 0; k < phases.size(); ++k) phases[k] = std::fmod(phases[k] + note.partials[k].ratio * step, kTwoPi);
    modulator_phase = std::fmod(modulator_phase + note.fm_ratio * step, kTwoPi);
  }
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

AudioClip Synthesize(std::string name, const std::vector<SynthNote>& notes, double peak, int sample_rate) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sample_rate = sample_rate > 0 ? sample_rate : 44100;
  std::vector<double> mix;
  uint32_t seed = 1;
  for (const SynthNote& note : notes) RenderNote(note, clip.sample_rate, seed++ * 2654435761u, mix);

  double loudest = 0;
  for (double v : mix) loudest = std::max(loudest, std::abs(v));
  const double scale = loudest > 0 ? std::clamp(peak, 0.0, 1.0) * 32767.0 / loudest : 0;
  clip.samples.reserve(mix.size());
  for (double v : mix) clip.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v * scale, -32767.0, 32767.0))));
  return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  const uint32_t data_bytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
  const uint32_t rate = static_cast<uint32_t>(clip.sample_rate);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  auto tag = [&out](const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(four[i]));
  };
  tag("RIFF");
  PutLittleEndian(out, 36 + data_bytes, 4);
  tag("WAVE");
  tag("fmt ");
  PutLittleEndian(out, 16, 4);        // size of the format block
  PutLittleEndian(out, 1, 2);         // PCM
  PutLittleEndian(out, 1, 2);         // mono
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);         // bytes per frame
  PutLittleEndian(out, 16, 2);        // bits per sample
  tag("data");
  PutLittleEndian(out, data_bytes, 4);
  for (int16_t s : clip.samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace engine
