// The time from a web service, asked once at start: the current date-time,
// the current and previous week as compact strings, and the time left in
// the tournament week. Without an answer (no service address, an error, a
// malformed answer, no answer within 10 s of game time) it answers from the
// device's local clock.
//
// Date-times are local wall times as seconds (engine::CivilTime::WallSeconds):
// the fields taken as they are, so they add and compare like numbers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class HttpCall;
class HttpClient;
}  // namespace engine

namespace nonogram {

class TimeInfo : public engine::Component {
 public:
  static constexpr double kTimeoutSeconds = 10;
  struct Data {
    double dateTime = 0;  // wall seconds
  };
  struct Response {
    int code = 0;
    Data data;
  };
  using Callback = std::function<void(const std::optional<Response>&)>;

  // `http` may be null, as may an empty `web_service_url`: then no request is made.
  TimeInfo(engine::HttpClient* http, std::string web_service_url) : http_(http), url_(std::move(web_service_url)) {}
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  // Creation: asks at once and logs what it learns.
  void Awake() override;
  void Update() override;

  void StartGetData(bool force_renew = false, Callback callback = nullptr);
  double GetCurrentDateTime() const;
  int64_t GetCurrentTotalSeconds() const;
  int64_t GetCurrentTotalMilliseconds() const;
  static std::string GetWeekRangeString(double date);
  std::string GetCurrentWeekRangeString() const { return GetWeekRangeString(GetCurrentDateTime()); }
  std::string GetPreviousWeekRangeString() const { return GetWeekRangeString(GetCurrentDateTime() - 7 * 86400.0); }
  // Seconds to the end of the current week (its Sunday at 23:59:59).
  double GetTournamentTimeleft() const { return TournamentTimeleft(GetCurrentDateTime()); }
  double GetTournamentTimeleftInSecond() const { return GetTournamentTimeleft(); }
  static double TournamentTimeleft(double now);

  // A span's components, truncated towards zero as a time span counts them.
  static void CountDownTimer(double span, int* days, int* hours, int* minutes, int* seconds);
  static void CountDownTimer(double span, int* hours, int* minutes, int* seconds);
  static void CountDownTimer(double span, int* minutes, int* seconds);

  bool IsDataFetched() const { return fetched_; }
  int Version() const { return version_; }
  bool waiting() const { return waiting_; }
  const std::optional<Response>& cached() const { return response_; }
  const std::string& web_service_url() const { return url_; }

  // Reads an answer's body; none (and why) when it is not the service's JSON.
  static std::optional<Response> ParseAnswer(const std::string& body, std::string* error);

 private:
  void Finish();
  void Answer(const std::optional<Response>& response);
  double DeviceNow() const;

  engine::HttpClient* http_;
  std::string url_;
  int version_ = 1;
  std::optional<Response> response_;
  std::shared_ptr<const engine::HttpCall> www_;
  double timeFetchedData_ = 0;
  double timeStartFetchData_ = 0;
  double elapsed_ = 0;
  bool waiting_ = false;
  bool fetched_ = false;
  std::vector<Callback> waitingCallbacks_;  // a stack: the last queued is answered first
};

}  // namespace nonogram
