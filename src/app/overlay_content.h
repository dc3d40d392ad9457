// What the player sees: the game's content, with the desktop host's exit
// dialog on top while it is open (scripts press its buttons like any screen's).
#pragma once

#include "app/app_content.h"
#include "app/desktop_host_overlay.h"

namespace nonogram::app {

class OverlayContent final : public AppContent {
 public:
  OverlayContent(AppContent& content, DesktopHostOverlay& overlay) : content_(content), overlay_(overlay) {}

  std::vector<ScreenRef> Screens() const override {
    std::vector<ScreenRef> screens = content_.Screens();
    if (overlay_.exit_dialog_open()) screens.push_back({"Host Exit Dialog", overlay_.dialog()});
    return screens;
  }
  const CrossGrid* Board() const override { return content_.Board(); }
  const PictureData* Picture() const override { return content_.Picture(); }
  bool MoveLogText(std::string* text, std::string* error) const override { return content_.MoveLogText(text, error); }
  bool ReplayMoves(const std::string& text, std::string* error) override { return content_.ReplayMoves(text, error); }
  void OnKey(const engine::KeyPress& key) override {
    if (!overlay_.HandleKey(key)) content_.OnKey(key);
  }
  void OnPointerDown() override { content_.OnPointerDown(); }
  std::string FocusedButton() const override {
    return overlay_.exit_dialog_open() ? std::string() : content_.FocusedButton();
  }

 private:
  AppContent& content_;
  DesktopHostOverlay& overlay_;
};

}  // namespace nonogram::app
