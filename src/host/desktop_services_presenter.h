// What the desktop host asks of the app for its service plugins: the rate
// dialog, the cross-promotion card and the consent dialog, drawn by the app
// over the game (the host draws nothing itself).
#pragma once

#include <functional>
#include <string>

namespace host {

class DesktopServicesPresenter {
 public:
  // How the player left the rate dialog: "rate" with stars, "later", or Escape.
  enum class RateAnswer { Rated, Later, Dismissed };

  virtual ~DesktopServicesPresenter() = default;
  // Opens the rate dialog `delay_seconds` of real time from now; `shown` is
  // called when it is up and `answer` once when it closes. False when a
  // dialog of the host is already open or waiting.
  virtual bool ShowRateDialog(double delay_seconds, std::function<void()> shown,
                              std::function<void(RateAnswer answer, int stars)> answer) = 0;
  // Opens the card for `title`; `answer` hears whether the player opened it.
  virtual bool ShowCrossPromo(const std::string& title, std::function<void(bool opened)> answer) = 0;
  // Asks for consent to personalised ads; `answer` hears the player's choice.
  virtual bool ShowConsent(std::function<void(bool accepted)> answer) = 0;
};

}  // namespace host
