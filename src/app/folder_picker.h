// The desktop's folder picker for the developer screen: zenity or kdialog
// when one is installed, run as a child process the main loop polls, so the
// game keeps drawing while the dialog is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/image_converter.h"

namespace nonogram::app {

class DesktopFolderPicker final : public convert::FolderPicker {
 public:
  // Looks for a picker program on PATH; none found leaves the picker unavailable.
  DesktopFolderPicker();
  ~DesktopFolderPicker() override;
  DesktopFolderPicker(const DesktopFolderPicker&) = delete;
  DesktopFolderPicker& operator=(const DesktopFolderPicker&) = delete;

  // Whether a picker program was found ("zenity", "kdialog" or "").
  bool Available() const { return !program_.empty(); }
  const std::string& Program() const { return program_; }

  // Starts the dialog; a request while one is open is answered empty at once.
  void Pick(const std::string& title, const std::string& start, std::function<void(std::string)> done) override;
  // Reads what the dialog printed; when it has closed, hands its answer to the request.
  void Poll();
  bool Open() const { return pid_ > 0; }

 private:
  void Finish();

  std::string program_, program_path_;
  int pid_ = -1;
  int fd_ = -1;
  std::string output_;
  std::function<void(std::string)> done_;
};

}  // namespace nonogram::app
