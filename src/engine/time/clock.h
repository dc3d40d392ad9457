// The three clocks of the game. Only the main loop (or a test) advances
// them; everything else reads the numbers. Calendar time is derived from
// real time too, so day changes can be tested on a virtual clock; the
// local calendar is that time read in a time zone (calendar.h).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/time/calendar.h"

namespace engine {

class Clock {
 public:
  // Advances every clock by one frame that took `real_dt` seconds.
  void Advance(double real_dt);

  double time() const { return time_; }                     // game time, scaled
  float delta_time() const { return delta_time_; }          // this frame, scaled and clamped
  double unscaled_time() const { return unscaled_time_; }   // game time ignoring the scale
  float unscaled_delta_time() const { return unscaled_delta_; }
  double real_time() const { return real_time_; }           // seconds since start, never clamped
  int64_t frame_count() const { return frame_count_; }

  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
  // The longest frame the game clock accepts (a long stall does not teleport animations).
  void set_maximum_delta_time(float s) { max_delta_ = s; }

  // Calendar time: UTC seconds since 1970 = the epoch at start + real time.
  double UtcNow() const { return utc_at_start_ + real_time_; }
  void set_utc_at_start(double seconds) { utc_at_start_ = seconds; }
  // Reads the system calendar once (the desktop front end does this at start).
  static double SystemUtcSeconds();

  // The local calendar: UtcNow read in the clock's time zone (the device's
  // unless set; tests and the headless front end pin one).
  CivilTime LocalNow() const { return time_zone().ToLocal(UtcNow()); }
  const TimeZone& time_zone() const;
  void set_time_zone(std::shared_ptr<const TimeZone> zone) { zone_ = std::move(zone); }
  // Moves the calendar by `seconds` (a script's "clock +1d"); the game
  // clocks, timers and animations do not notice.
  void ShiftCalendar(double seconds) { utc_at_start_ += seconds; }
  // Sets the calendar so that UtcNow() is `utc_seconds` now.
  void SetCalendar(double utc_seconds) { utc_at_start_ = utc_seconds - real_time_; }

 private:
  double time_ = 0, unscaled_time_ = 0, real_time_ = 0;
  float delta_time_ = 0, unscaled_delta_ = 0;
  int64_t frame_count_ = 0;
  float time_scale_ = 1, max_delta_ = 1.f / 3.f;
  double utc_at_start_ = 0;
  // Made on first use: reading the device's zone is not free.
  mutable std::shared_ptr<const TimeZone> zone_;
};

}  // namespace engine
