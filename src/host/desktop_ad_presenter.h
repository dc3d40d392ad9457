// What the desktop host's test-ad network asks of the app's user interface:
// a full-screen ad drawn over the game (a rewarded video with its countdown,
// an interstitial closable after a few seconds), the banner strip, and the
// application's focus, which a phone takes away while an ad covers the game.
#pragma once

#include <functional>

namespace host {

// The kinds of full-screen test ad.
enum class TestAdKind { Rewarded, Interstitial, FullScreen };

// What the full-screen ad shows now.
struct TestAdView {
  TestAdKind kind = TestAdKind::Rewarded;
  int seconds_left = 0;   // the countdown (the video's length, or the wait before the ad may close)
  bool finished = false;  // the video ran to its end, or the interstitial may be closed
};

class DesktopAdPresenter {
 public:
  virtual ~DesktopAdPresenter() = default;
  // Shows the full-screen ad, or updates the one showing; `on_close` runs when the player closes it.
  virtual void ShowTestAd(const TestAdView& view, std::function<void()> on_close) = 0;
  // Takes the full-screen ad away.
  virtual void HideTestAd() = 0;
  // Shows or hides the banner strip at the bottom of the window.
  virtual void ShowTestBanner(bool shown) = 0;
  // Tells the game it lost (false) or regained (true) the application's focus.
  virtual void SetAppFocus(bool focused) = 0;
};

}  // namespace host
