/*
 * Advances the real, unscaled and scaled times together from one frame duration, and looks up the
 * device's zone only when none is set.
 */
#include "engine/time/clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

void Clock::Advance(double real_dt) {
  if (real_dt < 0) real_dt = 0;
  real_time_ += real_dt;
  // With the default cap, a 2 second stall adds 2 to real time but only 1/3 to unscaled time.
  unscaled_delta_ = static_cast<float>(std::min<double>(real_dt, max_delta_));
  unscaled_time_ += unscaled_delta_;
  delta_time_ = unscaled_delta_ * time_scale_;
  time_ += delta_time_;
  ++frame_count_;
}

const TimeZone& Clock::time_zone() const {
  if (!zone_) zone_ = TimeZone::System();
  return *zone_;
}

double Clock::SystemUtcSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
