// The play session's lives, the mistake animation, the classic mode without
// lives (dot counter, no-solution warning) and undo.
//
// Sections: lives · mistake animation · classic mode · no-solution popup · undo.
#include <algorithm>

#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "data/game_data.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/rect_tweens.h"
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
using engine::Vec2;
using Sound = SoundCode;

// ---- Lives ------------------------------------------------------------------------

void GameController::AddMoreLives(int count) {
  lives = std::clamp(lives + count, 0, kMaxLives);
  ShowHearts();
}

void GameController::ShowHearts() {
  for (size_t i = 0; i < hearts.size(); ++i) {
    if (!hearts[i]) continue;
    RecolorIcon(*hearts[i], heartLooks.colors[static_cast<int>(i) < lives ? 0 : 1]);
  }
}

void GameController::OnMistake(CrossCell& cell) {
  if (heartless_) return;
  touchCanceled = true;
  lives = std::max(lives - 1, 0);
  ShowHearts();
  if (!IsTutorial()) FireEvent("g_gamescreen_mistake");
  session::Play(screen, Sound::Mistake);
  ExplodeFieldFromCell(cell);
  if (lives == 0)
    OnLivesFinished();
  else
    OnWrongCell();
}

void GameController::OnLivesFinished() {
  // A cross on the last filled cell without a dot: the mistake's reveal marks it and finishes the puzzle.
  if (!gestureDots_ && solids_ - GetAmountOf(CellState::Marked) == 1) return;
  FireEvent("g_outoflives");
  if (MenuController* stack = session::StackOf(screen)) stack->OpenMenu(MenuController::kNoLives);
}

// ---- Mistake animation ---------------------------------------------------------------

void GameController::ExplodeFieldFromCell(CrossCell& cell) {
  isDisabledDrawing = true;
  // Until the animation shows it, the answer is already the cell's as far as a save is concerned.
  pendingAnswer_ = PendingAnswer{cell.coord, cell.isSolid ? CellState::Marked : CellState::Crossed};
  engine::TweenManager* tweens = scene().tweens();
  engine::Image* square = cell.image;
  if (!tweens || !square) {
    EndMistake(cell);
    return;
  }
  tweens->Kill(this);
  tweens->Kill(square);
  if (cell.border) {
    cell.border->set_enabled(false);
    cell.border->set_color(grid->currColorBorder());
  }
  engine::Image* rings[2] = {nullptr, nullptr};
  if (errorIndicator) {
    // Over the cells, which the board may have made after the indicator.
    errorIndicator->SetParent(errorIndicator->parent());
    errorIndicator->SetActive(true);
    errorIndicator->rect().set_anchored_position(grid->GetPosByCoord(cell.coord));
    for (size_t i = 0; i < 2 && i < errorIndicator->child_count(); ++i)
      rings[i] = errorIndicator->child(i)->GetComponent<engine::Image>();
  }
  // One sequence on this controller: killing it ends the mistake (OnKill shows the answer).
  auto seq = tweens->NewSequence();
  seq->SetTarget(this);
  // First: the square flashes the error colour while two rings spread from the cell.
  seq->Append(engine::ColorTo(square, grid->currColorError(), kMistakeFlash)->SetEase(engine::Ease::InOutSine)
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
    seq->Join(engine::Scale(*tweens, ring->object().rect(), r.to, r.scale)->SetDelay(r.delay).SetEase(r.ease)
                  .shared_from_this());
  }
  // Then, after a pause, the square fades back while the cell's true mark fades in.
  const Color back = cell.isSolid ? grid->currColorDot() : Color::White();
  seq->Append(engine::ColorTo(square, back, kMistakeFade)->SetDelay(kMistakeHold).SetEase(engine::Ease::InOutSine)
                  .shared_from_this());
  // The cell's right answer: the frame of a dot, or the cross.
  engine::Image* mark = cell.isSolid ? cell.border : cell.icon;
  if (mark) {
    const Color look = cell.isSolid ? grid->currColorBorder() : grid->currColorCross();
    seq->Join(engine::ColorTo(mark, Color{look.r, look.g, look.b, 1}, kMistakeFade)
                  ->SetDelay(kMistakeHold)
                  .SetEase(engine::Ease::InOutSine)
                  .OnStart([mark] {
                    mark->set_enabled(true);
                    mark->set_color(Color{0, 0, 0, 0});
                  })
                  .shared_from_this());
  }
  CrossCell* target = &cell;
  seq->OnKill([this, target] { EndMistake(*target); });
}

void GameController::EndMistake(CrossCell& cell) {
  pendingAnswer_.reset();
  // Out of lives, the board waits for the out-of-lives screen's answer.
  isDisabledDrawing = lives == 0 && !isResult;
  HideErrorIndicator();
  // The mistake shows the right answer for the cell, silently.
  noSoundNextTouch = true;
  cell.SetState(cell.isSolid ? CellState::Marked : CellState::Crossed);
  noSoundNextTouch = false;
}

void GameController::HideErrorIndicator() {
  if (errorIndicator) errorIndicator->SetActive(false);
}

// ---- Classic mode --------------------------------------------------------------------------

void GameController::SetupForHeartlessState() {
  ResetCancellableAction();
  if (grid) grid->SetHeartlessMode(heartless_);
  for (engine::SceneObject* heart : hearts)
    if (heart) heart->SetActive(!heartless_);
  if (classic.holder) classic.holder->SetActive(heartless_);
  if (classic.undoButton) classic.undoButton->SetActive(heartless_);
  if (classic.mistakesCounter) classic.mistakesCounter->SetActive(false);
}

void GameController::RefreshClassicModeData(bool isNotUser) {
  if (!heartless_ || !classic.dotsCounter) return;
  const int dots = GetAmountOf(CellState::Marked);
  std::string text = std::to_string(dots) + "/" + std::to_string(solids_);
  if (classic.undoIndicator) classic.undoIndicator->SetActive(!undoQueue_.empty());
  Marketing* m = Marketing::Instance();
  const int wrong = GetAmountOfWrong();
  if (dots < solids_ || wrong == 0) {
    if (classic.mistakesCounter) classic.mistakesCounter->SetActive(false);
    if (m) m->SetNoSolutionShown(false);
    classic.dotsCounter->SetText(text);
  } else {
    // Every dot is placed but some stand on empty cells: warn once until that changes.
    classic.dotsCounter->SetText(text + " <color=#f65c5c>(!)</color>");
    if (m && !m->IsNoSolutionShown() && !isNotUser) ShowNoSolutionScreen(wrong);
  }
  if (classic.dotsAligner) classic.dotsAligner->Align();
}

// ---- No-solution popup ------------------------------------------------------------------------

void GameController::ShowNoSolutionScreen(int mistakes) {
  MenuController* stack = session::StackOf(screen);
  if (!stack) return;
  auto* popup = dynamic_cast<MenuPoPup*>(stack->OpenPopUp(MenuController::kNoSolution));
  FireEvent("g_solutionnotfound");
  if (!popup) return;
  if (classic.mistakesCounter && popup->textxOnIcon) {
    if (auto* localized = dynamic_cast<LocalizedText*>(popup->textxOnIcon)) localized->SetLocalizationKey("");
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
  popup->onAction.AddListener([stack] {
    if (GameData* data = GameData::Instance()) data->SetHeartlessMode(false);
    stack->ParamToOpenScreen = ScreenParam::Restart;
    if (Marketing* m = Marketing::Instance()) m->FireAutoEvent("g_gamemode_standard");
  });
  scene().scheduler().Invoke(this, "NoSolutionSound", popup->delayToAppear,
                             [this] { session::Play(screen, Sound::NoLivesScreen); }, engine::TimeBase::Real);
}

// ---- Undo --------------------------------------------------------------------------------------

void GameController::AddCancellableAction(engine::Vec2i coord, CellState oldState) {
  if (!heartless_) return;
  if (startUndoSequence_) {
    undoQueue_.push_back({{coord, oldState}});
    startUndoSequence_ = false;
    return;
  }
  if (undoQueue_.empty()) return;
  UndoGroup& top = undoQueue_.back();
  // The state before the group's first change of a cell is the one to go back to.
  if (std::none_of(top.begin(), top.end(), [coord](const auto& e) { return e.first == coord; }))
    top.emplace_back(coord, oldState);
}

void GameController::ResetCancellableAction() {
  undoQueue_.clear();
  startUndoSequence_ = true;
}

void GameController::OnClickUndo() {
  if (!heartless_ || isDisabledDrawing || isResult || undoQueue_.empty() || !grid) return;
  UndoGroup group = std::move(undoQueue_.back());
  undoQueue_.pop_back();
  for (const auto& [coord, state] : group)
    if (CrossCell* cell = grid->GetCell(coord.x, coord.y)) cell->SetStateSilent(state);
  RefreshClassicModeData(true);
  for (CrossColumn* line : grid->Columns()) line->CompareRowMap();
}

}  // namespace nonogram
