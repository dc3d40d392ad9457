// The desktop's folder picker for the developer screen: the XDG desktop
// portal when the session offers one, else zenity or kdialog when installed
// (a child process). Both answer while the main loop polls, so the game keeps
// drawing while the dialog is open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/portal_folder_picker.h"
#include "convert/image_converter.h"

namespace nonogram::app {

class DesktopFolderPicker final : public convert::FolderPicker {
 public:
  // Asks for the portal and looks for a picker program on PATH; neither leaves the picker unavailable.
  DesktopFolderPicker();
  ~DesktopFolderPicker() override;
  DesktopFolderPicker(const DesktopFolderPicker&) = delete;
  DesktopFolderPicker& operator=(const DesktopFolderPicker&) = delete;

  // Whether a picker was found, and which ("desktop portal", "zenity", "kdialog" or "").
  bool Available() const { return portal_.Available() || !program_.empty(); }
  std::string Program() const { return portal_.Available() ? "desktop portal" : program_; }

  // Starts the dialog; a request while one is open is answered empty at once.
  void Pick(const std::string& title, const std::string& start, std::function<void(std::string)> done) override;
  // Reads what the dialog printed; when it has closed, hands its answer to the request.
  void Poll();
  bool Open() const { return pid_ > 0 || portal_.Open(); }

 private:
  void Finish();
  void Spawn(const std::string& title, const std::string& start, std::function<void(std::string)> done);

  PortalFolderPicker portal_;
  std::string program_, program_path_;
  int pid_ = -1;
  int fd_ = -1;
  std::string output_;
  std::function<void(std::string)> done_;
};

}  // namespace nonogram::app
