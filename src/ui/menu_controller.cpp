// The screen stack's rules, in the order of the header: construction,
// opening, closing, queries, flows, clean-up.
#include "ui/menu_controller.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/base/log.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "marketing/marketing.h"

namespace nonogram {

namespace {

// Gives the text for the warning in SetActionOnAppear. The return after the switch covers a value
// outside the enumerators.
const char* ActionName(MenuController::EBActionOnAppear action) {
  switch (action) {
    case MenuController::EBActionOnAppear::No: return "No";
    case MenuController::EBActionOnAppear::Disable: return "Disable";
    case MenuController::EBActionOnAppear::RemoveUntil: return "RemoveUntil";
    case MenuController::EBActionOnAppear::RemoveAll: return "RemoveAll";
  }
  return "No";
}

}  // namespace

// ---- Construction --------------------------------------------------------------

MenuController::MenuController(MenuServices services, MenuHooks hooks)
    : services_(services), hooks_(std::move(hooks)) {}

MenuController::~MenuController() {
  // Screens outlive the controller in the scene; they must not call back.
  for (MenuScreen* s : instances_) s->set_controller(nullptr);
  // Another controller may have been registered since, and its registration must survive this
  // one's end.
  if (instance_ == this) instance_ = nullptr;
}

// ---- Opening -----------------------------------------------------------------------

MenuScreen* MenuController::Instantiate(const engine::SceneObject& tpl) {
  engine::SceneObject* copy = runtime().scene().Instantiate(tpl);
  // Out of the templates' holder: an open screen is a root with its own canvas.
  copy->SetParent(nullptr);
  // The template's root object must carry a MenuScreen, since the result is used at once.
  auto* screen = copy->GetComponent<MenuScreen>();
  screen->set_controller(this);
  if (screen->canvas) screen->canvas->set_context(&runtime().ui());
  // Remembered apart from the stack, because a screen that has left the stack may still live and
  // the destructor must detach it too. OnScreenDestroyed takes it out again.
  instances_.push_back(screen);
  return screen;
}

MenuScreen* MenuController::OpenTemplate(const MenuScreen& tpl, bool immediately) {
  MenuScreen* screen = Instantiate(tpl.object());
  PushScreen(*screen, immediately);
  return screen;
}

MenuScreen* MenuController::OpenMenu(const std::string& name, bool immediately) {
  MenuScreen* tpl = templates().GetScreen(name);
  if (!tpl) return nullptr;
  return OpenTemplate(*tpl, immediately);
}

MenuScreen* MenuController::OpenPopUp(const std::string& name) {
  // With two descriptions of the same name, the first one in the list wins.
  auto it = std::find_if(popUpsSetup.begin(), popUpsSetup.end(), [&](const PopUpSettings& s) { return s.Name == name; });
  if (it == popUpsSetup.end()) return nullptr;
  MenuScreen* popup = GeneratePopUp(*it);
  if (popup) PushScreen(*popup, false);
  return popup;
}

MenuScreen* MenuController::GeneratePopUp(const PopUpSettings& settings) {
  engine::SceneObject* tpl = templates().Get(popUpTemplate);
  if (!tpl) return nullptr;
  MenuScreen* popup = Instantiate(*tpl);
  // With a template object called "PopUp" and settings named "No Lives", the copy is called "PopUp
  // No Lives".
  popup->object().set_name(tpl->name() + " " + settings.Name);
  // A template whose screen does not implement the interface is still returned, only without the
  // settings applied.
  if (auto* configurable = dynamic_cast<IConfigurablePopUp*>(popup)) configurable->Configure(settings);
  // Set after Configure, so the name that stack lookups use is the settings' one whatever
  // Configure did.
  popup->Name = settings.Name;
  return popup;
}

MenuScreen* MenuController::GeneratePopUp(const std::string& caption, const std::string& text,
                                          std::optional<engine::Sprite> icon, const std::string& icon_text,
                                          const std::string& action_text, const std::string& close_text) {
  PopUpSettings settings;
  // The caption doubles as the name, so IsScreenOpened and BackToScreen find such a popup by its
  // caption.
  settings.Name = caption;
  settings.caption = caption;
  settings.text = text;
  settings.icon = std::move(icon);
  settings.icon_text = icon_text;
  settings.action_text = action_text;
  settings.close_text = close_text;
  return GeneratePopUp(settings);
}

void MenuController::PushScreen(MenuScreen& screen, bool immediately) {
  // Read before the push, while the top is still the screen about to be covered.
  MenuScreen* below = CurrentScreen();
  if (below) below->SetBlocked(true);
  // With no clean-up pending, covering a screen queues its disabling, which waits until the new
  // screen has appeared. A pending clean-up is kept instead and no Disable is added.
  if (action_on_appear_ == EBActionOnAppear::No && below) SetActionOnAppear(EBActionOnAppear::Disable, below->Name);
  // SetActionOnAppear leaves the owner empty, so the first screen pushed afterwards claims the
  // action. If an earlier screen is still in its entrance and owns it, this push leaves that
  // alone.
  if (action_on_appear_ != EBActionOnAppear::No && !action_owner_) action_owner_ = &screen;
  // The first screen on an empty stack counts as coming from "newsession".
  if (!screen.dontTrackParamFrom) TrackFromScreen(below ? below->Name : "newsession");
  // On the stack before Open, so that an OnNewScreenAppeared call made during Open would find the
  // screen there.
  screens_stack_.push_back(&screen);
  screen.Open(immediately);
  if (services_.marketing) services_.marketing->SetActiveScreen(screen.Name, screen.dontTrackParamFrom);
  // Cleared only after Open, so the screen can still read the message while it opens.
  ParamToOpenScreen = ScreenParam::None;
}

// ---- Closing ---------------------------------------------------------------------------

void MenuController::CloseCurrentScreen(bool silent) {
  if (screens_stack_.empty()) return;
  MenuScreen* top = screens_stack_.back();
  // Popped before Hide, so a query made while the screen hides already sees the stack without it.
  screens_stack_.pop_back();
  // A screen closed before it appeared takes its pending action with it.
  if (top == action_owner_) ClearActionOnAppear();
  // The name and the tracking choice are taken before Hide, so nothing below has to read the
  // screen once it has been hidden.
  const std::string name = top->Name;
  const bool track = !top->dontTrackParamFrom && !silent;
  top->Hide(silent);
  if (track) TrackFromScreen(name);
  if (MenuScreen* next = CurrentScreen()) {
    if (services_.marketing) services_.marketing->SetActiveScreen(next->Name, next->dontTrackParamFrom);
    next->SetBlocked(false);
  }
}

// The origin is tracked first, while the screens in between are still on the stack. With Main
// Menu, Game and an untracked popup open, going back to Main Menu stores Game as the origin,
// removes Game from under the popup and then closes the popup, which as an untracked screen does
// not overwrite the value.
void MenuController::BackToScreen(const std::string& name) {
  MenuScreen* top = CurrentScreen();
  if (top && top->dontTrackParamFrom) {
    // The popup on top does not count; the player came from the first
    // tracked screen on the way down.
    for (size_t i = screens_stack_.size() - 1; i-- > 0;) {
      MenuScreen* s = screens_stack_[i];
      if (!s->dontTrackParamFrom) {
        TrackFromScreen(s->Name);
        break;
      }
      // The search ends at the target; if that screen is untracked too, the old origin stays.
      if (s->Name == name) break;
    }
  }
  CloseScreensUnderCurrent(name);
  CloseCurrentScreen();
}

// Needs at least two screens on the stack: with fewer, the index would fall outside it. The loop
// in CloseScreensUnderCurrent tests this before each call.
void MenuController::RemoveBelowTop() {
  MenuScreen* s = screens_stack_[screens_stack_.size() - 2];
  screens_stack_.erase(screens_stack_.end() - 2);
  // The pending action goes with its owner, so it cannot act for a screen that was taken out.
  if (s == action_owner_) ClearActionOnAppear();
  s->Hide(true);
}

void MenuController::CloseScreensUnderCurrent(const std::string& before) {
  // Without this test a name that is not open would never stop the loop, and everything under the
  // top would be removed.
  if (!IsScreenOpened(before)) return;
  while (screens_stack_.size() >= 2 && screens_stack_[screens_stack_.size() - 2]->Name != before) RemoveBelowTop();
}

void MenuController::OpenScreenAndCleanQueue(const std::string& name, const std::string& cleanUntil) {
  // A screen that cannot be opened takes its clean-up with it; left pending,
  // it would remove what lies under the next screen opened.
  if (!templates().GetScreen(name)) return;
  // Set before opening, because the next screen pushed becomes the action's owner. An empty
  // `cleanUntil` sets nothing here, and the push then queues its usual Disable for the screen
  // below.
  if (!cleanUntil.empty()) SetActionOnAppear(EBActionOnAppear::RemoveUntil, cleanUntil);
  OpenMenu(name);
}

// ---- Queries ------------------------------------------------------------------------------

MenuScreen* MenuController::CurrentScreen() const { return screens_stack_.empty() ? nullptr : screens_stack_.back(); }

bool MenuController::IsScreenOpened(const std::string& name) const { return GetActiveScreen(name) != nullptr; }

MenuScreen* MenuController::GetActiveScreen(const std::string& name) const {
  for (MenuScreen* s : screens_stack_)
    if (s->Name == name) return s;
  return nullptr;
}

std::vector<std::string> MenuController::ScreenNames() const {
  std::vector<std::string> out;
  for (MenuScreen* s : screens_stack_) out.push_back(s->Name);
  return out;
}

std::string MenuController::TopScreen() const {
  MenuScreen* top = CurrentScreen();
  return top ? top->Name : std::string();
}

// ---- Flows ----------------------------------------------------------------------------------

void MenuController::OpenMainMenu() {
  // An action still pending gives way to the new one; cleared first, it causes no warning in
  // SetActionOnAppear.
  ClearActionOnAppear();
  SetActionOnAppear(EBActionOnAppear::RemoveAll);
  // Without game data the player counts as returning: no tutorial is forced.
  engine::Vec2i progress = services_.gameData ? services_.gameData->TutorialProgress() : engine::Vec2i{1, 0};
  // A tutorial left part-way (the game was closed on one of its steps) opens again at that step.
  if (progress.x <= 0 && progress != engine::Vec2i{0, 0} && templates().GetScreen(kTutorial)) {
    // Pushed first, the menu owns the RemoveAll action, so the tutorial opened over it is not what
    // the clean-up is measured from. Progress {0, 2} comes this way, {1, 0} does not.
    OpenMenu(kMainMenu, true);
    OpenMenu(kTutorial);
    return;
  }
  // Also taken by a part-way tutorial that has no template. Past this block progress is {0, 0},
  // which the fallback {1, 0} cannot give, so the game data is present and is used without a test.
  if (progress != engine::Vec2i{0, 0}) {
    // Looked up by what the screen answers, not by name, so a menu registered under another name
    // is found; the fixed name is the fallback.
    MenuScreen* tpl = templates().FindScreen([](const MenuScreen& s) { return s.IsMainMenu(); });
    if (tpl) OpenTemplate(*tpl, false);
    else OpenMenu(kMainMenu);
    return;
  }
  // First launch: the menu appears at once (which clears the splash) and the tutorial goes on top.
  services_.gameData->SetTutorialProgress({0, 0});
  if (Marketing* m = services_.marketing) {
    m->data().SetInt("tutuvariant", 0);
    m->PasteTimestampForEvent("tutustep_tstmp", /*to_remove=*/true);
  }
  OpenMenu(kMainMenu, true);
  OpenMenu(kTutorial);
}

void MenuController::StartNewGame() {
  if (IsScreenOpened(kGame)) {
    BackToScreen(kGame);
    return;
  }
  // The current screen goes first, so the game opens over the one beneath it. On an empty stack
  // this call does nothing.
  CloseCurrentScreen();
  OpenMenu(kGame);
}

void MenuController::BackToStartScreenIfNeeded() {
  if (!IsScreenOpened(kGame) || !IsScreenOpened(kMainMenu)) return;
  // An action left pending must not be claimed by, or run for, the fresh menu opened below.
  ClearActionOnAppear();
  // Each round takes one screen off the top, and the silent close leaves the "fromscreen" value
  // alone.
  while (CurrentScreen()) {
    // Each uncovered screen learns that the stack is being torn down.
    ParamToOpenScreen = ScreenParam::Closing;
    CloseCurrentScreen(/*silent=*/true);
  }
  // The stack is empty here, so the menu gets no Disable action. Its push also clears the Closing
  // message left from the last round.
  OpenMenu(kMainMenu, true);
}

void MenuController::GetLiveByRewarded() {
  if (!hooks_.tryShowRewarded) return;
  // The callback keeps a bare pointer to the controller, so it must not run after the controller
  // is gone. It closes whichever screen is on top when it runs, and sets the message first so the
  // uncovered screen can find it.
  hooks_.tryShowRewarded(kLifePlacement, [this] {
    ParamToOpenScreen = ScreenParam::AddLives;
    CloseCurrentScreen();
  });
}

void MenuController::QuitGame() {
  if (hooks_.quitGame) hooks_.quitGame();
}

void MenuController::HandleBackButton() {
  if (MenuScreen* top = CurrentScreen()) top->HandleBackButton();
}

bool MenuController::HandleBackKey(const engine::KeyPress& key) {
  // Escape with a modifier is left to others, so Ctrl+Escape returns false. A plain Escape counts
  // as handled even when no screen is open.
  if (key.key != "Escape" || key.ctrl || key.alt || key.shift) return false;
  HandleBackButton();
  return true;
}

// ---- Appearance and clean-up --------------------------------------------------------------

void MenuController::OnNewScreenAppeared(MenuScreen& appeared) {
  if (action_on_appear_ == EBActionOnAppear::No) return;
  // The action is done relative to its owner, whichever screen appears first:
  // a popup opened during the owner's entrance (which it then never finishes)
  // must not take the owner away with the screens it was meant to clean up.
  MenuScreen* owner = action_owner_ ? action_owner_ : &appeared;
  const EBActionOnAppear action = action_on_appear_;
  const std::string target = action_on_appear_target_;
  // Copied and cleared before the work starts, so the action runs once, and an action set by a
  // screen hidden below is not wiped afterwards.
  ClearActionOnAppear();
  const auto at = std::find(screens_stack_.begin(), screens_stack_.end(), owner);
  // The owner has already left the stack, so the action is dropped.
  if (at == screens_stack_.end()) return;
  // Finds the owner again on each call, because every removal shifts the stack and invalidates
  // iterators. Gives null once the owner is at the bottom, which ends the loops below.
  auto below = [this, owner] {
    const auto it = std::find(screens_stack_.begin(), screens_stack_.end(), owner);
    return it == screens_stack_.begin() || it == screens_stack_.end() ? nullptr : *(it - 1);
  };
  // Unlike RemoveBelowTop, this takes out a screen anywhere in the stack, as the owner need not be
  // the top.
  auto remove = [this](MenuScreen* s) {
    screens_stack_.erase(std::find(screens_stack_.begin(), screens_stack_.end(), s));
    s->Hide(true);
  };
  switch (action) {
    case EBActionOnAppear::No: break;
    case EBActionOnAppear::Disable:
      // The screen to disable is looked up by name only now, so one that was closed during the
      // entrance is not touched.
      if (owner->disableElementUnderIt && !target.empty())
        if (MenuScreen* under = GetActiveScreen(target)) under->object().SetActive(false);
      break;
    case EBActionOnAppear::RemoveUntil:
      // A target that is no longer open cancels the clean-up; the loop would otherwise empty
      // everything under the owner.
      if (target.empty() || !IsScreenOpened(target)) break;
      // With Main Menu, Game and Win Screen open, Win Screen as owner and Main Menu as target,
      // Game is removed and the other two stay.
      while (MenuScreen* s = below()) {
        if (s->Name == target) break;
        remove(s);
      }
      break;
    // Screens opened over the owner stay; only those beneath it go.
    case EBActionOnAppear::RemoveAll:
      while (MenuScreen* s = below()) remove(s);
      break;
  }
}

void MenuController::ClearActionOnAppear() {
  action_on_appear_ = EBActionOnAppear::No;
  action_on_appear_target_.clear();
  action_owner_ = nullptr;
}

// A second action replaces the first; the warning does not stop it. Setting No is silent.
void MenuController::SetActionOnAppear(EBActionOnAppear action, const std::string& target) {
  if (action != EBActionOnAppear::No && action_on_appear_ != EBActionOnAppear::No)
    engine::LogWarning(std::string("* ActionOnAppear * is already SET: ") + ActionName(action_on_appear_) +
                       "; New act: " + ActionName(action));
  action_on_appear_ = action;
  action_on_appear_target_ = target;
  action_owner_ = nullptr;  // the next screen opened owns it
}

void MenuController::SetDarkTheme(bool dark) {
  if (hooks_.setDarkTheme) hooks_.setDarkTheme(dark);
}

void MenuController::TrackFromScreen(const std::string& name) {
  fromScreen_ = name;
  if (services_.marketing) services_.marketing->data().SetText("fromscreen", name);
}

// Drops the pointer from both lists, so neither the stack nor the destructor reaches a destroyed
// screen. One that was popped earlier is simply not found in the stack.
void MenuController::OnScreenDestroyed(MenuScreen* screen) {
  screens_stack_.erase(std::remove(screens_stack_.begin(), screens_stack_.end(), screen), screens_stack_.end());
  instances_.erase(std::remove(instances_.begin(), instances_.end(), screen), instances_.end());
}

}  // namespace nonogram
