// The analytics plugin on a desktop: every event the game sends is appended
// as one JSON line to analytics.jsonl in the data folder, where a developer
// (or a test) can read exactly what a phone would have sent on.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

// Writes analytics events to a JSON-lines file.
class AnalyticsHost : public HostClassHandler {
 public:
  explicit AnalyticsHost(DesktopHostContext& context);

  // The file events are appended to.
  std::filesystem::path file() const { return context_.data_folder / "analytics.jsonl"; }

 private:
  void SendEvent(const std::vector<HostValue>& args);
  bool EnsureOpen();
  DesktopHostContext& context_;
  std::ofstream out_;
  bool open_failed_ = false;
  bool write_failed_ = false;
};

}  // namespace host
