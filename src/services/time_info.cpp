/*
 * Keeps the current time from a time service and falls back to the device's clock until an answer
 * has been stored. StartGetData queues the callback and starts at most one request at a time;
 * Update polls it, and Finish stores the result and answers the queue. Between fetches the time is
 * the stored date-time plus the real time elapsed since it was stored. Times are wall-clock
 * seconds without a zone, and the week and countdown helpers work on them directly.
 */
#include "services/time_info.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/scene.h"
#include "engine/time/calendar.h"
#include "engine/time/clock.h"
#include "engine/time/date_format.h"

namespace nonogram {

namespace {

constexpr double kDay = 86400;

std::string Text(double wall) { return engine::FormatRoundTrip(engine::CivilFromWallSeconds(wall), engine::ZoneMark::None); }

}  // namespace

void TimeInfo::Awake() {
  StartGetData(true, [this](const std::optional<Response>&) {
    engine::LogInfo("TimeInfo current: " + Text(GetCurrentDateTime()));
    engine::LogInfo("TimeInfo week range: " + GetCurrentWeekRangeString());
    engine::LogInfo("TimeInfo previous week range " + GetPreviousWeekRangeString());
    int d = 0, h = 0, m = 0, s = 0;
    CountDownTimer(GetTournamentTimeleft(), &d, &h, &m, &s);
    engine::LogInfo("TimeInfo tournament timeleft " + std::to_string(d) + "D " + std::to_string(h) + "H:" +
                    std::to_string(m) + "M:" + std::to_string(s) + "S");
  });
}

double TimeInfo::DeviceNow() const { return scene().clock().LocalNow().WallSeconds(); }

// The callback is queued first, so each path below reaches it through Answer. With a stored
// response or no service it runs before this method returns; otherwise it waits for Finish.
void TimeInfo::StartGetData(bool force_renew, Callback callback) {
  if (callback) {
    engine::LogInfo("TimeInfo add callback to waiting Stack");
    waitingCallbacks_.push_back(std::move(callback));
  }
  if (!force_renew && response_) {
    engine::LogInfo("TimeInfo callback from CACHE");
    Answer(response_);
    return;
  }
  if (waiting_) return;  // the request in flight answers this callback too
  if (url_.empty() || !http_) {
    // No service is set: the device's clock is the time.
    engine::LogInfo("TimeInfo: no time service is set; the device clock answers");
    Answer(std::nullopt);
    return;
  }
  elapsed_ = 0;
  // The longest text is 56 characters: 20 up to the version, 11 for the version, 5 for "&ran=" and
  // 20 for the seconds, so 64 bytes hold it with its terminator.
  char address[64];
  std::snprintf(address, sizeof address, "?platform=%d&version=%d&ran=%lld", 0, version_,
                static_cast<long long>(GetCurrentTotalSeconds()));
  engine::HttpRequest request;
  request.url = url_ + address;
  request.headers = {{"Content-Type", "application/json"}};
  // The game's own time-out counts game time; the transfer's is a backstop.
  request.timeout_seconds = 4 * kTimeoutSeconds;
  www_ = http_->Get(request);
  waiting_ = true;
  timeStartFetchData_ = scene().clock().real_time();
  engine::LogInfo("TimeInfo start get data: " + request.url);
}

void TimeInfo::Update() {
  if (!waiting_ || !www_) return;
  // An answer that has arrived is taken even in the frame where the time would run out. On a
  // time-out Finish sees done() false and reports a failure.
  if (!www_->done()) {
    elapsed_ += scene().clock().delta_time();
    if (elapsed_ < kTimeoutSeconds) return;
    engine::LogWarning("TimeInfo Error: Timeout 10s");
  }
  Finish();
}

// Fills error on each failing path and leaves it untouched on success; the pointer must not be
// null.
std::optional<TimeInfo::Response> TimeInfo::ParseAnswer(const std::string& body, std::string* error) {
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }
  if (!doc.contains("code") || !doc["code"].is_number_integer()) {
    *error = "no whole \"code\"";
    return std::nullopt;
  }
  // The answer has the record's own shape: {"code": 0, "data": {"dateTime": "..."}}.
  const nlohmann::json* text = nullptr;
  // Each key is checked before it is read, because operator[] on a const JSON object has no
  // defined result for a missing key.
  if (doc.contains("data") && doc["data"].is_object() && doc["data"].contains("dateTime")) text = &doc["data"]["dateTime"];
  if (!text || !text->is_string()) {
    *error = "no \"data.dateTime\" text";
    return std::nullopt;
  }
  auto parsed = engine::ParseInvariantDateTime(text->get<std::string>());
  if (!parsed) {
    *error = "\"" + text->get<std::string>() + "\" is not a date-time";
    return std::nullopt;
  }
  Response r;
  r.code = doc["code"].get<int>();
  // This is the time as written in the text; a zone offset is not applied here but in Finish.
  r.data.dateTime = parsed->wall_seconds;
  return r;
}

void TimeInfo::Finish() {
  const bool done = www_->done();
  if (done) engine::LogInfo(www_->response().body);
  if (done && www_->response().error.empty() && www_->response().status < 400) {
    std::string why;
    std::optional<Response> fresh = ParseAnswer(www_->response().body, &why);
    // The unchecked lookups below rely on ParseAnswer having accepted this same body.
    if (fresh) {
      // A date-time with a zone is read on the device's clock, as the culture-free reader does.
      auto zoned = engine::ParseInvariantDateTime(
          nlohmann::json::parse(www_->response().body)["data"]["dateTime"].get<std::string>());
      if (zoned && zoned->offset_seconds) {
        // For 12:00 at +02:00 on a device at +01:00, UTC is 10:00 and the stored time becomes
        // 11:00.
        const double utc = zoned->wall_seconds - *zoned->offset_seconds;
        fresh->data.dateTime = utc + scene().clock().time_zone().OffsetAt(utc);
      }
      const double now = scene().clock().real_time();
      // The date-time and the moment it was stored must change together, since GetCurrentDateTime
      // combines them. An equal or earlier answer replaces neither, and the callbacks then get the
      // response already held.
      if (!response_) {
        response_ = fresh;
        timeFetchedData_ = now;
      } else if (response_->data.dateTime < fresh->data.dateTime) {
        engine::LogInfo("TimeInfo renew data");
        response_ = fresh;
        timeFetchedData_ = now;
      }
      fetched_ = true;
      Answer(response_);
    } else {
      engine::LogWarning("TimeInfo request data error: " + why);
      Answer(std::nullopt);
    }
  } else {
    const std::string error = done ? (www_->response().error.empty() ? "HTTP " + std::to_string(www_->response().status)
                                                                      : www_->response().error)
                                   : "no answer yet";
    engine::LogError("TimeInfo get data error: " + error + " ||| isDone: " + (done ? "True" : "False"));
    // A failure leaves response_ alone, so the time keeps running from an earlier answer if there
    // is one, though the callbacks get none.
    Answer(std::nullopt);
  }
  // Cleared only after the callbacks have run: a callback that forces a renewal joins the queue
  // being answered. Cleared earlier, it would start a new request that the reset below would drop.
  waiting_ = false;
  www_.reset();
}

void TimeInfo::Answer(const std::optional<Response>& response) {
  // The newest callback runs first. Each is moved out and popped before it is called, because it
  // may add to the vector; one added that way is answered by the same loop.
  while (!waitingCallbacks_.empty()) {
    Callback cb = std::move(waitingCallbacks_.back());
    waitingCallbacks_.pop_back();
    if (cb) cb(response);
  }
}

double TimeInfo::GetCurrentDateTime() const {
  if (!response_) return DeviceNow();
  // A date-time of 1000 stored at real time 50 reads 1030 at real time 80.
  return response_->data.dateTime + (scene().clock().real_time() - timeFetchedData_);
}

int64_t TimeInfo::GetCurrentTotalSeconds() const { return std::llround(GetCurrentDateTime()); }
int64_t TimeInfo::GetCurrentTotalMilliseconds() const { return std::llround(GetCurrentDateTime() * 1000); }

std::string TimeInfo::GetWeekRangeString(double date) {
  const engine::CivilTime t = engine::CivilFromWallSeconds(date);
  // Weeks run from Monday to Sunday, and weekday 0 is Sunday, so Sunday goes back 6 days and
  // Wednesday (3) goes back 2.
  const int back = t.weekday == 0 ? 6 : t.weekday - 1;
  const engine::CivilTime start = engine::CivilFromWallSeconds(date - back * kDay);
  const engine::CivilTime end = engine::CivilFromWallSeconds(date + (6 - back) * kDay);
  char text[32];
  // Wednesday 3 July gives Monday the 1st to Sunday the 7th: "01070707" followed by the year. Only
  // the end's year is written, so a week across New Year carries the new one.
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%d", start.day, start.month, end.day, end.month, end.year);
  return text;
}

double TimeInfo::TournamentTimeleft(double now) {
  const engine::CivilTime t = engine::CivilFromWallSeconds(now);
  const int back = t.weekday == 0 ? 6 : t.weekday - 1;
  const engine::CivilTime sunday = engine::CivilFromWallSeconds(now + (6 - back) * kDay);
  const engine::CivilTime end{sunday.year, sunday.month, sunday.day, 23, 59, 59};
  // Saturday at 23:59:59 leaves 86400 seconds. Within Sunday's last second the result falls just
  // below zero, for instance -0.5, which CountDownTimer cuts to 0.
  return end.WallSeconds() - now;
}

void TimeInfo::CountDownTimer(double span, int* days, int* hours, int* minutes, int* seconds) {
  // 93784 seconds become 1 day, 2 hours, 3 minutes and 4 seconds. A negative span gives parts that
  // are negative or zero.
  const int64_t total = static_cast<int64_t>(std::trunc(span));  // whole seconds towards zero
  *days = static_cast<int>(total / 86400);
  *hours = static_cast<int>(total / 3600 % 24);
  *minutes = static_cast<int>(total / 60 % 60);
  *seconds = static_cast<int>(total % 60);
}

// Whole days are dropped, not added to the hours: 93784 seconds give 2 hours, 3 minutes and 4
// seconds.
void TimeInfo::CountDownTimer(double span, int* hours, int* minutes, int* seconds) {
  int days = 0;
  CountDownTimer(span, &days, hours, minutes, seconds);
}

// Days and hours are both dropped, so the same span gives 3 minutes and 4 seconds.
void TimeInfo::CountDownTimer(double span, int* minutes, int* seconds) {
  int days = 0, hours = 0;
  CountDownTimer(span, &days, &hours, minutes, seconds);
}

}  // namespace nonogram
