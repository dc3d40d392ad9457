#include "host/desktop/analytics_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"
#include "host/host_classes.h"

namespace host {

// Ordered, so each event's parameters keep the order the game added them in.
using json = nlohmann::ordered_json;

AnalyticsHost::AnalyticsHost(DesktopHostContext& context) : context_(context) {
  Define(names::kAnalyticsSendEvent, [this](const std::vector<HostValue>& args) {
    SendEvent(args);
    return HostValue();
  });
}

AnalyticsHost::~AnalyticsHost() { Close(); }

void AnalyticsHost::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool AnalyticsHost::EnsureOpen() {
  if (fd_ >= 0) return true;
  if (open_failed_) return false;
  std::error_code ec;
  std::filesystem::create_directories(context_.data_folder, ec);
  std::string why;
  fd_ = engine::OpenForAppend(file().string(), &why);
  if (fd_ < 0) {
    // Reported once: analytics must never stop the game, and one line is enough.
    engine::LogWarning("Cannot write analytics events to " + file().string() + ": " + why);
    open_failed_ = true;
    return false;
  }
  struct stat st {};
  size_ = ::fstat(fd_, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
  return true;
}

void AnalyticsHost::RotateIfFull(size_t next) {
  if (size_ == 0 || size_ + next <= rotate_bytes_) return;
  Close();
  // rename moves a link itself, never its target; the old previous file goes.
  std::error_code ec;
  std::filesystem::rename(file(), previous_file(), ec);
  if (ec) engine::LogWarning("Cannot rotate " + file().string() + ": " + ec.message());
  EnsureOpen();
}

void AnalyticsHost::SendEvent(const std::vector<HostValue>& args) {
  const std::string name = ArgAt(args, 1).AsText();
  json line = {{"t", context_.utc_now ? context_.utc_now() : 0.0},
               {"systems", ArgAt(args, 0).AsInteger()},
               {"name", name}};

  // The game writes its parameter text by hand without escaping, so a value
  // with a quote in it gives text that is not JSON; it is kept verbatim then.
  const HostValue& params = ArgAt(args, 2);
  if (params.is_none()) {
    line["params"] = json::object();
  } else {
    const std::string text = params.AsText();
    json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
      engine::LogWarning("Analytics event \"" + name + "\" has parameters that are not JSON: " + text);
      line["params_raw"] = text;
    } else {
      line["params"] = std::move(parsed);
    }
  }

  if (!EnsureOpen()) return;
  // Invalid UTF-8 from the game is replaced rather than allowed to throw.
  const std::string text = line.dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + '\n';
  RotateIfFull(text.size());
  if (fd_ < 0) return;
  // One write per event: a whole line, even if the game is killed right after.
  if (!engine::WriteAll(fd_, text)) {
    if (!write_failed_) engine::LogWarning("Writing analytics events to " + file().string() + " failed");
    write_failed_ = true;  // a full disk may clear up; the next event tries again
    return;
  }
  size_ += text.size();
}

}  // namespace host
