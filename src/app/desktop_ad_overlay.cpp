// The overlay's tree:
//
//   Host Ad Overlay       canvas above the screens, this component
//     HostAdScreen        inactive while no ad shows; swallows every tap
//       Backdrop, Badge ("TEST AD"), Title, Player (the "video"), Countdown, Caption,
//       HostAdSkip, HostAdClose
//     HostAdBanner        the strip along the bottom, inactive while hidden
#include "app/desktop_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "localization/localized_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram::app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kBackdrop = Color::Hex(0x0F1729);
constexpr Color kPlayer = Color::Hex(0x1E2C4F);
constexpr Color kBannerFill = Color::Hex(0xFFF6DA);
constexpr Vec2 kPlayerSize{900, 520};
constexpr Vec2 kAdButtonSize{560, 136};

// A label with fixed text (the host's own words, the same in every language).
LocalizedText* Words(SceneObject& parent, const std::string& name, const std::string& text, theme::TextRole role,
                     Vec2 size, Color color) {
  LocalizedText* label = MakeText(parent, name, "", role, size);
  label->SetLocalizationKey("");
  label->SetText(text);
  label->set_color(color);
  return label;
}

}  // namespace

// Density-independent pixels are defined at 160 per inch, so a phone banner at 320 dpi is 50 * 320
// / 160 = 100 pixels high. A dpi below 1 counts as 1.
float DesktopAdOverlay::BannerHeightPixels(float dpi, bool tablet) {
  const float dp = tablet ? kTabletBannerDp : kPhoneBannerDp;
  return std::round(dp * std::max(dpi, 1.f) / 160.f);
}

// The callbacks are stored before the tree is built, and the tree starts with both the ad and the
// banner hidden. The component sits on the new root object, so the returned pointer is good only
// while that object lives.
DesktopAdOverlay* DesktopAdOverlay::Create(engine::Scene& scene, engine::UiContext* ui,
                                           std::function<void(bool)> set_focus,
                                           std::function<engine::Vec2i()> screen_size) {
  SceneObject* root = scene.CreateObject("Host Ad Overlay");
  auto* overlay = root->AddComponent<DesktopAdOverlay>();
  overlay->set_focus_ = std::move(set_focus);
  overlay->screen_size_ = std::move(screen_size);
  overlay->Build(ui);
  return overlay;
}

void DesktopAdOverlay::Build(engine::UiContext* ui) {
  SceneObject& root = object();
  MakeScreenCanvas(root, ui, kSortOrder);
  root.AddComponent<engine::InputReceiver>();

  // ---- The full-screen ad.
  screen_ = root.AddChild("HostAdScreen");
  screen_->rect().Stretch();
  MakeDimmer(*screen_, "Backdrop")->GetComponent<engine::Image>()->set_color(kBackdrop);

  engine::Image* badge = MakeBox(*screen_, "Badge", {230, 70}, theme::kGold, 35);
  badge->object().rect().set_anchors({0, 1}, {0, 1});
  // The position is that of the badge's centre, so half its size (115 and 35) is added to margins
  // of 40 from the left and 60 from the top.
  badge->object().rect().set_anchored_position({40 + 115, -60 - 35});
  Words(badge->object(), "Text", "TEST AD", theme::TextRole::Caption, {230, 70}, theme::kInk);

  title_ = Words(*screen_, "Title", "", theme::TextRole::Title, {1000, 120}, theme::kOnPrimary);
  title_->object().rect().set_anchored_position({0, 470});

  engine::Image* player = MakeBox(*screen_, "Player", kPlayerSize, kPlayer, theme::kRadiusCard);
  player->object().rect().set_anchored_position({0, 120});
  MakeIcon(player->object(), Icon::Video, theme::kOnPrimary, 200);
  // A thin bar along the player's foot fills as the countdown runs.
  progress_ = MakeBox(player->object(), "Progress", {kPlayerSize.x, 14}, theme::kGold, 7);
  progress_->object().rect().set_anchors({0, 0}, {0, 0});
  // With the pivot in the bottom left corner the left end stays put, so ShowTestAd fills the bar
  // rightwards by changing its width alone.
  progress_->object().rect().set_pivot({0, 0});
  progress_->object().rect().set_anchored_position({0, 0});

  countdown_ = Words(*screen_, "Countdown", "", theme::TextRole::Title, {400, 140}, theme::kGold);
  countdown_->object().rect().set_anchored_position({0, -230});
  caption_ = Words(*screen_, "Caption", "", theme::TextRole::Body, {1000, 90}, Color::Hex(0xC9D3E6));
  caption_->object().rect().set_anchored_position({0, -330});

  // Skip and Close share one position. ShowTestAd shows at most one of them: Skip needs an
  // unfinished ad, Close a finished one.
  ButtonParts skip = MakeSecondaryButton(*screen_, "HostAdSkip", "", kAdButtonSize);
  skip.object->rect().set_anchored_position({0, -500});
  skip.caption->SetLocalizationKey("");
  skip.caption->SetText("Skip – no reward");
  skip.button->onClick.AddListener([this] { Press(); });
  skip_ = skip.object;
  ButtonParts close = MakePrimaryButton(*screen_, "HostAdClose", "", kAdButtonSize);
  close.object->rect().set_anchored_position({0, -500});
  close.caption->SetLocalizationKey("");
  close.caption->SetText("Close");
  // The same Press as for Skip, so the callback is not told which button was used.
  close.button->onClick.AddListener([this] { Press(); });
  close_ = close.object;
  // ShowTestAd takes an inactive screen to mean that a new ad is opening, so it has to start out
  // hidden.
  screen_->SetActive(false);

  // ---- The banner strip: a bottom band, its height set in screen pixels when shown.
  banner_ = root.AddChild("HostAdBanner");
  // The anchors span the full canvas width, which is why SetBannerHeight passes a width delta of
  // 0.
  banner_->rect().set_anchors({0, 0}, {1, 0});
  banner_->rect().set_pivot({0.5f, 0});
  banner_->AddComponent<engine::Image>()->set_color(kBannerFill);
  banner_->AddComponent<engine::InputReceiver>();
  // The strip's content, drawn for a strip kBannerDesignHeight high and scaled to the real one.
  banner_content_ = banner_->AddChild("Content");
  banner_content_->rect().SetFixedSize({theme::kReferenceWidth, kBannerDesignHeight});
  engine::Image* chip = MakeBox(*banner_content_, "Label", {170, 52}, theme::kGold, 26);
  // Measured from the strip's centre: half the reference width to the left edge, then a margin of
  // 30 and half the chip's width, 85.
  chip->object().rect().set_anchored_position({-theme::kReferenceWidth / 2 + 30 + 85, 0});
  Words(chip->object(), "Text", "test ad", theme::TextRole::Caption, {170, 52}, theme::kInk);
  LocalizedText* line =
      Words(*banner_content_, "Text", "Gridbloom test banner", theme::TextRole::Body, {700, 80}, theme::kInk);
  line->object().rect().set_anchored_position({60, 0});
  banner_->SetActive(false);
}

// ---- Full-screen ad -------------------------------------------------------------

void DesktopAdOverlay::ShowTestAd(const host::TestAdView& view, std::function<void()> on_close) {
  // Read before the screen is activated below. A call while the ad is already up only refreshes
  // its texts, bar and buttons, and replaces the stored view and callback; the canvas fit and full
  // length stay as they were at opening.
  const bool opening = !screen_->active_self();
  view_ = view;
  on_close_ = std::move(on_close);
  const bool video = view.kind == host::TestAdKind::Rewarded;
  title_->SetText(video ? "Test video" : "Test ad");
  if (opening) {
    // Fitted to the shorter side, so a landscape window shows the whole ad.
    if (auto* canvas = object().GetComponent<engine::Canvas>()) {
      const engine::Vec2i px = screen_size_ ? screen_size_() : engine::Vec2i{1, 1};
      canvas->set_match(px.x > px.y ? 1.f : 0.f);
    }
    // Over the screens opened since, and under the exit dialog made before.
    object().SetAsLastSibling();
    screen_->SetActive(true);
    // Kept from the opening call as the bar's whole length. The minimum of 1 avoids a division by
    // zero when an ad opens with no seconds left.
    full_length_ = std::max(1, view.seconds_left);
  }
  countdown_->SetText(view.finished ? (video ? "✓" : "") : std::to_string(view.seconds_left));
  if (video)
    caption_->SetText(view.finished ? "Reward earned – close the video to collect it"
                                    : "Watch to the end to earn your reward");
  else
    caption_->SetText(view.finished ? "You can close this ad now"
                                    : "You can close this ad in " + std::to_string(view.seconds_left) + " s");
  // With a full length of 5 and 2 seconds left, 1 - 2 / 5 = 0.6, so the bar is 540 of 900 units
  // wide. The lower limit of 14 keeps it at least as wide as it is high.
  const float done = view.finished ? 1.f : 1.f - static_cast<float>(view.seconds_left) / full_length_;
  progress_->object().rect().set_size_delta({std::max(14.f, kPlayerSize.x * done), 14});
  // An interstitial that is still counting down shows neither button, so Escape cannot close it
  // either.
  skip_->SetActive(video && !view.finished);
  close_->SetActive(view.finished);
  scene().MarkDirty();
}

// Drops the close callback without calling it; only Press runs it.
void DesktopAdOverlay::HideTestAd() {
  screen_->SetActive(false);
  // The banner's height is given in units of a canvas fitted to the width.
  if (auto* canvas = object().GetComponent<engine::Canvas>()) canvas->set_match(0);
  on_close_ = nullptr;
  scene().MarkDirty();
}

// Does not hide the ad itself: the screen stays up until HideTestAd is called.
void DesktopAdOverlay::Press() {
  // Taken out first: closing may show the next ad.
  auto close = std::move(on_close_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
  // press then does nothing until ShowTestAd stores a new callback. Clearing after the call would
  // wipe out the callback of an ad opened from within it.
  on_close_ = nullptr;
  if (close) close();
}

void DesktopAdOverlay::SetAppFocus(bool focused) {
  if (set_focus_) set_focus_(focused);
}

// The stored view outlives its ad, so the screen's active state is checked first and a hidden ad
// gives an empty name.
std::string DesktopAdOverlay::OpenScreenName() const {
  if (!screen_ || !screen_->active_self()) return {};
  return view_.kind == host::TestAdKind::Rewarded       ? "Host Ad Rewarded"
         : view_.kind == host::TestAdKind::Interstitial ? "Host Ad Interstitial"
                                                        : "Host Ad Full Screen";
}

engine::SceneObject* DesktopAdOverlay::OpenScreenRoot() const {
  return screen_ && screen_->active_self() ? screen_ : nullptr;
}

// While an ad is up every key is reported as handled, including those that do nothing here. With
// no ad showing, false leaves the key to the caller.
bool DesktopAdOverlay::HandleKey(const engine::KeyPress& key) {
  if (!OpenScreenRoot()) return false;
  if (key.key == "Escape" && (skip_->active_self() || close_->active_self())) Press();
  return true;
}

// ---- Banner ---------------------------------------------------------------------------

bool DesktopAdOverlay::banner_shown() const { return banner_ && banner_->active_self(); }

void DesktopAdOverlay::ShowTestBanner(bool shown) {
  // Repeating the current state returns early, so listeners hear real changes only.
  if (banner_shown() == shown) return;
  banner_->SetActive(shown);
  scene().MarkDirty();
  // Called after the strip has switched, so a listener that asks banner_shown() gets the new
  // state.
  if (on_banner_changed) on_banner_changed(shown);
}

void DesktopAdOverlay::SetBannerHeight(float reference_units) {
  banner_->rect().set_size_delta({0, reference_units});
  // Content shrinks with a low strip but is not enlarged for a high one: 58.5 units give a scale
  // of 0.5, while 117 or more give 1.
  banner_content_->rect().set_scale(std::min(1.f, reference_units / kBannerDesignHeight));
}

}  // namespace nonogram::app
