// What the player sees: the game's content, with the desktop host's exit
// dialog on top while it is open (scripts press its buttons like any screen's).
#pragma once

#include <vector>

#include "app/app_content.h"
#include "app/desktop_host_overlay.h"
#include "app/host_overlay_screen.h"

namespace nonogram::app {

class OverlayContent final : public AppContent {
 public:
  OverlayContent(AppContent& content, DesktopHostOverlay& overlay) : content_(content), overlay_(overlay) {}

  // Adds a host overlay that is a screen of its own while open (the test
  // ads, …): above the content and the overlays added before, under the exit dialog.
  void AddScreen(HostOverlayScreen* screen) {
    if (screen) screens_.push_back(screen);
  }

  std::vector<ScreenRef> Screens() const override {
    std::vector<ScreenRef> screens = content_.Screens();
    for (const HostOverlayScreen* s : screens_)
      if (engine::SceneObject* root = s->OpenScreenRoot()) screens.push_back({s->OpenScreenName(), root});
    if (overlay_.exit_dialog_open()) screens.push_back({"Host Exit Dialog", overlay_.dialog()});
    return screens;
  }
  const CrossGrid* Board() const override { return content_.Board(); }
  const PictureData* Picture() const override { return content_.Picture(); }
  bool MoveLogText(std::string* text, std::string* error) const override { return content_.MoveLogText(text, error); }
  bool ReplayMoves(const std::string& text, std::string* error) override { return content_.ReplayMoves(text, error); }
  void OnKey(const engine::KeyPress& key) override {
    if (overlay_.HandleKey(key)) return;
    for (auto it = screens_.rbegin(); it != screens_.rend(); ++it)
      if ((*it)->HandleKey(key)) return;
    content_.OnKey(key);
  }
  void OnPointerDown() override { content_.OnPointerDown(); }
  std::string FocusedButton() const override {
    for (const HostOverlayScreen* s : screens_)
      if (s->OpenScreenRoot()) return {};
    return overlay_.exit_dialog_open() ? std::string() : content_.FocusedButton();
  }

 private:
  AppContent& content_;
  DesktopHostOverlay& overlay_;
  std::vector<HostOverlayScreen*> screens_;
};

}  // namespace nonogram::app
