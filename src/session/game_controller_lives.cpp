// The play session's hearts, the mistake animation, the classic mode's dot
// counter and no-solution popup, and undo and redo.
//
// Sections: lives · mistake animation · classic mode · no-solution popup · undo and redo.
#include <algorithm>

#include "board/cross_cell.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "localization/localization_manager.h"
#include "localization/localized_text.h"
#include "marketing/marketing.h"
#include "session/game_controller.h"
#include "session/session_access.h"
#include "ui/layout_pieces.h"
#include "ui/menu_popup.h"
#include "ui/widgets.h"

namespace nonogram {

using engine::Color;
using Sound = SoundCode;

// ---- Lives ------------------------------------------------------------------------

void GameController::AddMoreLives(int count) { session_.AddLives(count); }

void GameController::ShowHearts() {
  const int lives = session_.Lives();
  for (size_t i = 0; i < parts_.hearts.size(); ++i) {
    if (!parts_.hearts[i]) continue;
    RecolorIcon(*parts_.hearts[i], parts_.heartColors[static_cast<int>(i) < lives ? 0 : 1]);
  }
}

void GameController::OnMistake(const SessionEvent& e) {
  ShowHearts();
  if (!IsTutorial()) FireEvent("g_gamescreen_mistake");
  session::Play(parts_.screen, Sound::Mistake);
  ExplodeFieldFromCell(e.cell, e.state);
}

void GameController::OnLivesFinished() {
  FireEvent("g_outoflives");
  if (MenuController* stack = Stack()) stack->OpenMenu(MenuController::kNoLives);
}

// ---- Mistake animation ---------------------------------------------------------------

void GameController::ExplodeFieldFromCell(CellCoord coord, CellState answer) {
  CrossCell* cell = CellAt(coord);
  engine::TweenManager& tweens = scene().tweens();
  engine::Image* square = cell ? cell->image.get() : nullptr;
  // A replayed log shows the answer with its own move, without the animation.
  if (replaying_) return;
  // A board without its square shows the answer at once.
  if (!square) {
    EndMistake();
    return;
  }
  CrossGrid& grid = *parts_.grid;
  tweens.Kill(this);
  tweens.Kill(square);
  if (cell->border) {
    cell->border->set_enabled(false);
    cell->border->set_color(grid.currColorBorder());
  }
  engine::Image* rings[2] = {nullptr, nullptr};
  if (engine::SceneObject* indicator = parts_.errorIndicator) {
    // Over the cells, which the board may have made after the indicator.
    indicator->SetParent(indicator->parent());
    indicator->SetActive(true);
    indicator->rect().set_anchored_position(grid.GetPosByCoord({coord.x, coord.y}));
    for (size_t i = 0; i < 2 && i < indicator->child_count(); ++i)
      rings[i] = indicator->child(i)->GetComponent<engine::Image>();
  }
  const bool filled = answer == CellState::Marked;
  // One sequence on this controller: killing it ends the mistake (OnKill shows the answer).
  auto seq = tweens.NewSequence();
  seq->SetTarget(this);
  // First: the square flashes the error colour while two rings spread from the cell.
  seq->Append(engine::ColorTo(square, grid.currColorError(), kMistakeFlash)->SetEase(engine::Ease::InOutSine)
                  .shared_from_this());
  const struct { float fade, scale, to, delay; engine::Ease ease; } kRings[2] = {
      {0.3f, 0.5f, 5.6f, 0.f, engine::Ease::InOutSine}, {0.4f, 0.4f, 3.2f, 0.09f, engine::Ease::OutSine}};
  for (int i = 0; i < 2; ++i) {
    engine::Image* ring = rings[i];
    if (!ring) continue;
    ring->set_color({0, 0, 0, 0.25f});
    ring->object().rect().set_scale({1, 1});
    const auto& r = kRings[i];
    seq->Join(engine::FadeTo(ring, 0, r.fade)->SetDelay(r.delay).SetEase(r.ease).shared_from_this());
    seq->Join(engine::Scale(tweens, ring->object().rect(), r.to, r.scale)->SetDelay(r.delay).SetEase(r.ease)
                  .shared_from_this());
  }
  // Then, after a pause, the square fades back while the cell's true mark fades in.
  const Color back = filled ? grid.currColorDot() : Color::White();
  seq->Append(engine::ColorTo(square, back, kMistakeFade)->SetDelay(kMistakeHold).SetEase(engine::Ease::InOutSine)
                  .shared_from_this());
  // The cell's right answer: the frame of a dot, or the cross.
  engine::Image* mark = filled ? cell->border : cell->icon;
  if (mark) {
    const Color look = filled ? grid.currColorBorder() : grid.currColorCross();
    seq->Join(engine::ColorTo(mark, Color{look.r, look.g, look.b, 1}, kMistakeFade)
                  ->SetDelay(kMistakeHold)
                  .SetEase(engine::Ease::InOutSine)
                  .OnStart([mark] {
                    mark->set_enabled(true);
                    mark->set_color(Color{0, 0, 0, 0});
                  })
                  .shared_from_this());
  }
  seq->OnKill([this] { EndMistake(); });
}

void GameController::EndMistake() {
  // The screen is going: the answer is kept by the session alone, no cell is drawn.
  if (destroyed() || object().pending_destroy() || object().destroyed()) session_.SetListener(nullptr);
  HideErrorIndicator();
  // The mistake shows the right answer for the cell; out of lives, the board
  // then waits for the out-of-lives screen's answer.
  session_.ShowAnswer();
}

void GameController::HideErrorIndicator() {
  if (parts_.errorIndicator) parts_.errorIndicator->SetActive(false);
}

// ---- Classic mode --------------------------------------------------------------------------

void GameController::RefreshClassicModeData() {
  const ClassicControls& classic = parts_.classic;
  if (!session_.Classic() || !classic.dotsCounter) return;
  const Board& board = session_.board();
  const int dots = board.Count(CellState::Marked);
  std::string text = std::to_string(dots) + "/" + std::to_string(board.Solids());
  if (classic.undoIndicator) classic.undoIndicator->SetActive(session_.UndoDepth() > 0);
  if (classic.redoButton) classic.redoButton->SetActive(session_.RedoDepth() > 0);
  if (dots < board.Solids() || board.WrongDots() == 0) {
    if (classic.mistakesCounter) classic.mistakesCounter->SetActive(false);
    classic.dotsCounter->SetText(text);
  } else {
    // Every dot is placed but some stand on empty cells.
    classic.dotsCounter->SetText(text + " <color=#f65c5c>(!)</color>");
  }
  if (classic.dotsAligner) classic.dotsAligner->Align();
}

// ---- No-solution popup ------------------------------------------------------------------------

void GameController::ShowNoSolutionScreen(int mistakes) {
  MenuController* stack = Stack();
  if (!stack) return;
  auto* popup = dynamic_cast<MenuPoPup*>(stack->OpenPopUp(MenuController::kNoSolution));
  FireEvent("g_solutionnotfound");
  if (!popup) return;
  if (popup->textxOnIcon) {
    // "Mistakes: 2" on the popup's icon.
    if (auto* localized = dynamic_cast<LocalizedText*>(popup->textxOnIcon.get())) localized->SetLocalizationKey("");
    std::string word = LocalizationManager::GetTranslation("game_mistakes");
    const auto first = word.find_first_not_of(" \t\n");
    const auto last = word.find_last_not_of(" \t\n");
    word = first == std::string::npos ? std::string() : word.substr(first, last - first + 1);
    popup->textxOnIcon->SetText(word + " " + std::to_string(mistakes));
  }
  if (popup->description) {
    engine::RectTransform& rt = popup->description->object().rect();
    rt.set_size_delta({rt.size_delta().x, popup->description->preferred_height()});
  }
  popup->onAction.AddListener([stack, data = Data(), marketing = Analytics()] {
    if (data) data->SetHeartlessMode(false);
    stack->ParamToOpenScreen = ScreenParam::Restart;
    if (marketing) marketing->FireAutoEvent("g_gamemode_standard");
  });
  scene().scheduler().Invoke(this, "NoSolutionSound", popup->delayToAppear,
                             [this] { session::Play(parts_.screen, Sound::NoLivesScreen); }, engine::TimeBase::Real);
}

// ---- Undo and redo -------------------------------------------------------------------------------

void GameController::OnClickUndo() { session_.Undo(); }

void GameController::OnClickRedo() { session_.Redo(); }

}  // namespace nonogram
