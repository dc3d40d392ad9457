// One-shot sound playback. Clips are mono 16-bit PCM; the output mixes any
// number of clips started at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sample_rate = 44100;
  std::vector<int16_t> samples;  // mono
  double Seconds() const { return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0; }
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip once; returns at once. The clip must outlive the playback.
  virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1.f) = 0;
  virtual bool available() const = 0;
};

// Plays nothing; remembers what it was asked to play (tests, no sound card).
class NullAudio : public AudioOutput {
 public:
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float) override { played.push_back(clip ? clip->name : ""); }
  bool available() const override { return false; }
  std::vector<std::string> played;
};

// SDL audio; falls back to the dummy driver when no device can be opened.
std::unique_ptr<AudioOutput> CreateSdlAudio();

}  // namespace engine
