#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "engine/audio/audio.h"
#include "engine/base/log.h"

namespace engine {

namespace {

class SdlAudio final : public AudioOutput {
 public:
  // The device opens on the first sound: start-up does not wait for the
  // sound system, and a game that stays silent never opens it.
  SdlAudio() = default;
  ~SdlAudio() override {
    SDL_TimerID timer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      timer = timer_;
      timer_ = 0;
    }
    if (timer) SDL_RemoveTimer(timer);
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
  }

  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override {
    if (!clip || clip->samples.empty() || !EnsureOpen()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (voices_.size() >= 16) voices_.erase(voices_.begin());  // oldest voice yields
      voices_.push_back({std::move(clip), 0, std::clamp(volume, 0.f, 1.f)});
      if (!timer_) timer_ = SDL_AddTimer(kIdleCheckMs, &SdlAudio::CheckIdle, this);
    }
    // The device runs only while there is something to play: a silent game
    // costs no CPU. (Never called with mutex_ held: the mixer takes it under
    // the device's own lock.)
    SDL_PauseAudioDevice(device_, 0);
  }
  bool available() const override { return device_ != 0 || !tried_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t pos;
    float volume;
  };

  static constexpr Uint32 kIdleCheckMs = 250;

  bool EnsureOpen() {
    if (tried_) return device_ != 0;
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
    if (!started_ || !Open()) {
      // Machines without a sound card: keep going silently rather than fail.
      LogInfo(std::string("audio: no device (") + SDL_GetError() + "), using the dummy driver");
      if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      started_ = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
      if (!started_ || !Open()) return false;
    }
    return true;
  }

  // Runs on SDL's timer thread: pauses the device once every voice has ended.
  static Uint32 CheckIdle(Uint32 interval, void* param) {
    auto* self = static_cast<SdlAudio*>(param);
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      if (!self->voices_.empty()) return interval;
    }
    SDL_PauseAudioDevice(self->device_, 1);
    // A sound may have started meanwhile: it keeps the device running.
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      if (self->voices_.empty()) {
        self->timer_ = 0;
        return 0;
      }
    }
    SDL_PauseAudioDevice(self->device_, 0);
    return interval;
  }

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
  SDL_TimerID timer_ = 0;
  bool tried_ = false, started_ = false;
  std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace engine
