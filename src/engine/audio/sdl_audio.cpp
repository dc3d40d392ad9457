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
    std::lock_guard<std::mutex> device_lock(device_mutex_);
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
  }

  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard<std::mutex> device_lock(device_mutex_);
    if (!EnsureOpen()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (voices_.size() >= 16) voices_.erase(voices_.begin());  // oldest voice yields
      voices_.push_back({std::move(clip), 0, std::clamp(volume, 0.f, 1.f)});
      idle_checks_ = 0;
      if (!timer_) timer_ = SDL_AddTimer(kIdleCheckMs, &SdlAudio::CheckIdle, this);
    }
    // The device runs only while there is something to play: a silent game
    // costs no CPU. (Never called with mutex_ held: the mixer takes it under
    // the device's own lock.)
    SDL_PauseAudioDevice(device_, 0);
  }
  bool available() const override { return !tried_ || !failed_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    size_t pos;
    float volume;
  };

  static constexpr Uint32 kIdleCheckMs = 250;
  // Silent checks before the device closes: a paused SDL device still keeps
  // its thread waking, so a game at rest must not keep one open.
  static constexpr int kIdleChecksBeforeClose = 12;

  // Opens the device on the first sound, and again after it was closed for being idle.
  bool EnsureOpen() {
    if (tried_) {
      if (failed_) return false;
      if (device_ == 0 && !Open()) failed_ = true;
      return !failed_;
    }
    tried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
    if (!started_ || !Open()) {
      // Machines without a sound card: keep going silently rather than fail.
      LogInfo(std::string("audio: no device (") + SDL_GetError() + "), using the dummy driver");
      if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER);
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
      started_ = SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0;
      if (!started_ || !Open()) failed_ = true;
    }
    return !failed_;
  }

  // Runs on SDL's timer thread: pauses the device once every voice has
  // ended, and closes it after a few silent seconds.
  static Uint32 CheckIdle(Uint32 interval, void* param) {
    auto* self = static_cast<SdlAudio*>(param);
    std::lock_guard<std::mutex> device_lock(self->device_mutex_);
    int idle;
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      if (!self->voices_.empty()) return interval;
      idle = ++self->idle_checks_;
    }
    // A new sound waits for device_mutex_, so nothing starts between this check and the pause or close.
    if (idle == 1) SDL_PauseAudioDevice(self->device_, 1);
    if (idle < kIdleChecksBeforeClose) return interval;
    SDL_CloseAudioDevice(self->device_);
    self->device_ = 0;
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->timer_ = 0;
    return 0;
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

  SDL_AudioDeviceID device_ = 0;  // 0 while closed (guarded by device_mutex_)
  SDL_TimerID timer_ = 0;         // guarded by mutex_
  int idle_checks_ = 0;           // silent checks in a row (guarded by mutex_)
  bool tried_ = false, started_ = false, failed_ = false;
  std::mutex device_mutex_;       // opening, pausing and closing the device
  std::mutex mutex_;              // the voices (the mixer takes it)
  std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace engine
