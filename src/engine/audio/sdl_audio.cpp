#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace engine {

namespace {

class SdlAudio final : public AudioOutput {
 public:
  SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !Open()) {
      // Machines without a sound card: keep going silently rather than fail.
      LogInfo(std::string("audio: no device (") + SDL_GetError() + "), using the dummy driver");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !Open()) return;
    }
    SDL_PauseAudioDevice(device_, 0);
  }
  ~SdlAudio() override {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override {
    if (!device_ || !clip || clip->samples.empty()) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices_.size() >= 16) voices_.erase(voices_.begin());  // oldest voice yields
    voices_.push_back({std::move(clip), 0, std::clamp(volume, 0.f, 1.f)});
  }
  bool available() const override { return device_ != 0; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t pos;
    float volume;
  };

  bool Open() {
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return device_ != 0;
  }

  static void Callback(void* self, Uint8* stream, int len) { static_cast<SdlAudio*>(self)->Mix(stream, len); }

  void Mix(Uint8* stream, int len) {
    auto* out = reinterpret_cast<int16_t*>(stream);
    const size_t n = static_cast<size_t>(len) / sizeof(int16_t);
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < n; ++i) {
      float acc = 0;
      for (auto& v : voices_)
        if (v.pos < v.clip->samples.size()) acc += v.clip->samples[v.pos++] * v.volume;
      out[i] = static_cast<int16_t>(std::clamp(acc, -32768.f, 32767.f));
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.pos >= v.clip->samples.size(); }),
                  voices_.end());
  }

  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace engine
