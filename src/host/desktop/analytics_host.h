// The analytics plugin on a desktop: every event the game sends is appended
// as one JSON line to analytics.jsonl in the data folder, where a developer
// (or a test) can read exactly what a phone would have sent on. The file is
// opened without following a symbolic link and only when it is a regular
// file; past kRotateBytes it becomes analytics.jsonl.1 (one previous file is
// kept) and a new file starts.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

// Writes analytics events to a JSON-lines file.
class AnalyticsHost : public HostClassHandler {
 public:
  // The size at which the file is rotated.
  static constexpr size_t kRotateBytes = size_t{8} << 20;

  explicit AnalyticsHost(DesktopHostContext& context);
  ~AnalyticsHost() override;
  AnalyticsHost(const AnalyticsHost&) = delete;
  AnalyticsHost& operator=(const AnalyticsHost&) = delete;

  // The file events are appended to.
  std::filesystem::path file() const { return context_.data_folder / "analytics.jsonl"; }
  // Where the previous file goes on rotation.
  std::filesystem::path previous_file() const { return context_.data_folder / "analytics.jsonl.1"; }
  // Tests rotate small files.
  void set_rotate_bytes(size_t bytes) { rotate_bytes_ = bytes; }

 private:
  void SendEvent(const std::vector<HostValue>& args);
  bool EnsureOpen();
  void Close();
  // Moves a full file aside before `next` bytes are appended.
  void RotateIfFull(size_t next);
  DesktopHostContext& context_;
  int fd_ = -1;
  size_t size_ = 0;  // bytes in the open file
  size_t rotate_bytes_ = kRotateBytes;
  bool open_failed_ = false;
  bool write_failed_ = false;
};

}  // namespace host
