// Sections: the look · set-up · sequences · every frame · hooks.
#include "tutorial/tutor_animator.h"

#include <cmath>
#include <string>

#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "engine/gfx/shape.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/tween/rect_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/component_liveness.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_tweens.h"
#include "tutorial/game_tutorial.h"
#include "ui/theme.h"

namespace nonogram {

namespace {

using engine::SceneObject;
using engine::Shape;
using engine::Vec2;

// The hand's colours: a white glove with a navy outline, as in the game's icons.
constexpr engine::Color kGlove = engine::Color::White();
constexpr engine::Color kGloveLine = theme::kNavy;
constexpr engine::Color kArrow = engine::Color::Hex(0xFE995C);

// A capsule or rounded box with an outline: the outline shape under a slightly smaller fill.
void Part(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size, float rotation, float radius) {
  // The fill is a child of the outline and so turns and moves with it. Parts added later are drawn
  // over earlier ones, which makes the order of the calls in BuildHand matter.
  SceneObject* line = parent.AddChild(name);
  line->rect().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  line->rect().set_size_delta(size);
  line->rect().set_anchored_position(centre);
  line->rect().set_rotation(rotation);
  engine::AddShapeImage(*line, Shape::Rounded(radius), kGloveLine);
  SceneObject* fill = line->AddChild("Fill");
  fill->rect().set_anchors({0, 0}, {1, 1});
  // 10 less in each direction leaves an outline 5 wide on each side: a 34 by 62 finger gets a 24
  // by 52 fill.
  fill->rect().set_size_delta({-10, -10});
  engine::AddShapeImage(*fill, Shape::Rounded(radius), kGlove);
}

// Configure builds a hand for these modes; a mode added here also needs a sequence that moves it.
bool IsHandMode(TutorMode m) {
  return m == TutorMode::TurnDot || m == TutorMode::TurnCross || m == TutorMode::HowToDraw ||
         m == TutorMode::TouchFirst || m == TutorMode::FillRow;
}

}  // namespace

// ---- The look --------------------------------------------------------------------------

void TutorAnimator::BuildHand() {
  // The fingertip is the hand's pivot, so a hand placed on a point presses that point.
  SceneObject* hand = object().AddChild("Hand");
  hand->rect().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  hand->rect().set_size_delta({150, 190});
  // In the 150 by 190 box this is the point (48, 180.5), close to the top of the index finger,
  // whose shape is centred at x 53 and ends at y 177. If the finger is moved, the pivot has to
  // follow.
  hand->rect().set_pivot({0.32f, 0.95f});
  // A soft ring where the finger touches.
  SceneObject* touch = hand->AddChild("Touch");
  // The same fractions as the hand's pivot, so the ring stays centred on the point being pressed.
  touch->rect().set_anchors({0.32f, 0.95f}, {0.32f, 0.95f});
  touch->rect().set_size_delta({96, 96});
  engine::AddShapeImage(*touch, Shape::Of(Shape::Kind::Ring, 8), theme::kNavy.WithAlpha(0.35f));
  // Fingers folded under the palm, the thumb, the palm and the pointing finger on top.
  Part(*hand, "Finger 3", {28, -18}, {34, 62}, 0, 17);
  Part(*hand, "Finger 4", {52, -26}, {32, 54}, 0, 16);
  Part(*hand, "Thumb", {-34, -36}, {32, 66}, 40, 16);
  Part(*hand, "Palm", {10, -52}, {96, 92}, 0, 34);
  Part(*hand, "Finger 2", {4, -14}, {34, 66}, 0, 17);
  Part(*hand, "Index", {-22, 30}, {36, 104}, 0, 18);
  // The sequences move, turn and scale whatever target points to.
  target = hand;
}

void TutorAnimator::BuildArrow() {
  SceneObject* arrow = object().AddChild("Arrow");
  arrow->rect().set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
  arrow->rect().set_size_delta({130, 70});
  // The pivot is the middle of the right edge, so an arrow placed on a point ends there.
  arrow->rect().set_pivot({1, 0.5f});
  engine::AddShapeImage(*arrow, Shape::Of(Shape::Kind::Arrow, 26), kArrow);
  target = arrow;
}

// ---- Set-up --------------------------------------------------------------------------------

void TutorAnimator::Configure(const AnimatorSpec& spec, GameTutorial& tutorial) {
  duration = spec.duration;
  delay = spec.delay;
  customParam = spec.customParam;
  lockUntilFinished = spec.lockUntilFinished;
  animationMode = spec.mode;
  ee = engine::Ease::Linear;
  // Given directly, so Tutu() does not need to search the parents.
  tutu_ = &tutorial;
  // The animator spans the overlay it is placed in; its parts are placed in its space.
  object().rect().set_anchors({0, 0}, {1, 1});
  object().rect().set_size_delta({0, 0});
  object().rect().set_anchored_position({0, 0});
  if (IsHandMode(animationMode)) BuildHand();
  if (animationMode == TutorMode::ArrowToAppear) BuildArrow();
  if (animationMode == TutorMode::PulseRow && tutorial.grid()) {
    // The clue's number, not its band: the band stays put while the number beats.
    if (CrossColumn* row = tutorial.grid()->GetRow(0)) {
      path.clear();
      engine::Label* label = row->object().GetComponentInChildren<engine::Label>();
      // Without a label the row itself is pulsed instead.
      path.push_back(label ? &label->object() : &row->object());
    }
  }
  if (animationMode == TutorMode::Questions && tutorial.grid()) {
    path.clear();
    for (CrossColumn* line : tutorial.grid()->Columns()) path.push_back(&line->object());
  }
  // Lifted when the first pass of the sequence completes (see ResetAnimation).
  if (lockUntilFinished) tutorial.SetDisableDrawing(true);
  if (animationMode == TutorMode::TurnDot || animationMode == TutorMode::TurnCross) {
    // Hand and frames start hidden. Update then shows the hand while the wrong tool is selected
    // and the frames once the right one is.
    if (target) target->SetActive(false);
    tutorial.ShowHighlightFrames(false);
  }
  if (animationMode == TutorMode::ExpandToAdvice) {
    if (SceneObject* panel = tutorial.tutorialParts().infoPanel) {
      object().SetParent(panel);
      // The count already includes this object, so it ends up just below the last child: in a
      // panel that had 3 children it gets index 2 of 4.
      object().SetSiblingIndex(std::max(0, static_cast<int>(panel->child_count()) - 2));
    }
  }
}

GameTutorial* TutorAnimator::Tutu() {
  // Looked up once along the parents and then kept. The result is null when no parent holds the
  // tutorial.
  if (!tutu_) {
    for (SceneObject* o = object().parent(); o; o = o->parent())
      if (auto* t = o->GetComponent<GameTutorial>()) {
        tutu_ = t;
        break;
      }
  }
  return tutu_;
}

Vec2 TutorAnimator::ToLocal(SceneObject& of, Vec2 pointInOf) const {
  // Goes through screen space because the two objects may sit in unrelated parts of the tree. The
  // result is in the space of target's parent, the one its anchored position uses.
  const Vec2 screen = of.rect().LocalToScreen().Apply(pointInOf);
  return target && target->parent() ? target->parent()->rect().ScreenToLocal(screen) : screen;
}

bool TutorAnimator::SwitchHalf(bool dots, Vec2* local) const {
  GameTutorial* t = tutu_;
  SceneObject* sw = t ? t->parts().modeSwitch.get() : nullptr;
  SceneObject* half = sw ? sw->Find(dots ? "SwitchDot" : "SwitchCross") : nullptr;
  // On failure the output is left untouched, so callers must look at the result before using the
  // point.
  if (!half) return false;
  *local = ToLocal(*half, half->rect().rect().center());
  return true;
}

bool TutorAnimator::CellCentre(int x, int y, Vec2* local) const {
  GameTutorial* t = tutu_;
  CrossGrid* grid = t ? t->grid() : nullptr;
  // Small boards may lack the cell asked for, so it is tested before GetCell.
  if (!grid || !grid->HasCell({x, y})) return false;
  CrossCell* cell = grid->GetCell(x, y);
  *local = ToLocal(cell->object(), cell->object().rect().rect().center());
  return true;
}

void TutorAnimator::PlaceTarget(Vec2 local) {
  if (target) target->rect().set_anchored_position(local);
}

bool TutorAnimator::AnyCellMarked() const {
  GameTutorial* t = tutu_;
  if (!t) return false;
  const Board& board = t->session().board();
  // Crosses count as well as dots, and so do marks the step itself put on the board.
  for (int i = 0; i < board.CellCount(); ++i)
    if (board.State(board.CoordOf(i)) != CellState::Unchecked) return true;
  return false;
}

// ---- Sequences ---------------------------------------------------------------------------------

void TutorAnimator::AppendPress(engine::Sequence& seq, float pause, float d) {
  seq.AppendInterval(pause);
  // Dips to 0.8 of the size and back within a quarter of d. It uses target without a check;
  // ResetAnimation makes sure there is one.
  seq.Append(engine::PunchScale(scene().tweens(), target->rect(), {-0.2f, -0.2f}, 0.25f * d, 0, 1));
}

void TutorAnimator::AppendTurn(engine::Sequence& seq, bool toDots, float d) {
  engine::TweenManager& tweens = scene().tweens();
  Vec2 from, to;
  // Both points are measured now and fixed in the tweens, which is why Update rebuilds the
  // sequence when the board moves. Without a switch nothing is added.
  if (!SwitchHalf(!toDots, &from) || !SwitchHalf(toDots, &to)) return;
  seq.AppendCallback([this, from] { PlaceTarget(from); });
  // Half of d for the way, then a quarter for the pause and a quarter for the press, so a turn
  // fills exactly d.
  auto move = engine::MoveAnchored(tweens, target->rect(), to, 0.5f * d);
  move->OnRewind([this, from] { PlaceTarget(from); });
  seq.Append(move);
  AppendPress(seq, 0.25f * d, d);
}

std::shared_ptr<engine::Sequence> TutorAnimator::GetAnimationForMode(TutorMode mode, float d) {
  GameTutorial* t = Tutu();
  if (!t) return nullptr;
  engine::TweenManager& tweens = scene().tweens();
  auto seq = tweens.NewSequence();
  Vec2 first, fifth;
  switch (mode) {
    case TutorMode::Custom: return nullptr;
    case TutorMode::TurnDot:
    case TutorMode::TurnCross: {
      const bool toDots = mode == TutorMode::TurnDot;
      // The opposite tool is selected first, so there is something left for the player to switch.
      t->SetMode(!toDots);
      Vec2 from;
      if (SwitchHalf(!toDots, &from)) PlaceTarget(from);
      AppendTurn(*seq, toDots, d);
      break;
    }
    case TutorMode::HowToDraw: {
      t->SetMode(false);
      // When the loop starts over, the tool and the tilt of the hand must be back where the first
      // pass began.
      seq->OnRewind([this] {
        if (Tutu()) Tutu()->SetMode(false);
        if (target) target->rect().set_rotation(authoredRotation_);
      });
      AppendTurn(*seq, true, 0.3f * d);
      seq->AppendCallback([this] {
        if (Tutu()) Tutu()->SetMode(true);
      });
      // On a board narrower than five cells the demonstration stops after the turn of the switch.
      if (!CellCentre(0, 0, &first) || !CellCentre(4, 0, &fifth)) break;
      seq->Append(engine::MoveAnchored(tweens, target->rect(), first, 0.2f * d));
      seq->AppendInterval(0.1f);
      auto drag = engine::MoveAnchored(tweens, target->rect(), fifth, 0.4f * d);
      // A bare pointer, because a tween owned by its own callback could not be freed.
      engine::Tween* dragPtr = drag.get();
      // The row fills behind the finger (shown only; the board's marks are not touched).
      drag->OnUpdate([this, dragPtr] {
        GameTutorial* tt = Tutu();
        if (!tt || !tt->grid()) return;
        // Half-way the product is 2.5, which rounds to column 2 in the default rounding mode; at
        // the end it is 5, which the HasCell test drops on a board five cells wide.
        const int x = static_cast<int>(std::nearbyint(5 * dragPtr->ElapsedFraction()));
        if (tt->grid()->HasCell({x, 0})) tt->grid()->GetCell(x, 0)->ShowState(CellState::Marked);
      });
      drag->OnRewind([this] {
        GameTutorial* tt = Tutu();
        if (!tt || !tt->grid()) return;
        // The cells get back the look of the session's marks, so the filled row lasts no longer
        // than the pass that showed it.
        for (int x = 0; x < 5; ++x)
          if (tt->grid()->HasCell({x, 0})) tt->grid()->GetCell(x, 0)->ShowState(tt->session().board().State({x, 0}));
      });
      drag->OnComplete([this] {
        if (Tutu()) Tutu()->SetMode(false);
      });
      seq->Append(drag);
      // The tilt starts with the drag and ends a little before it, 0.35 against 0.4 of d.
      seq->Join(engine::Rotate(tweens, target->rect(), -60, 0.35f * d));
      break;
    }
    case TutorMode::Questions:
      for (SceneObject* o : path) {
        if (!o) continue;
        auto punch = engine::PunchScale(tweens, o->rect(), {0.2f, 0.2f}, 0.9f * d / 3, 0, 1);
        // Three beats of 0.3 d each, so all clues beat together for 0.9 d.
        punch->SetLoops(3);
        seq->Join(punch);
      }
      break;
    case TutorMode::TouchFirst:
      if (CellCentre(0, 0, &first)) PlaceTarget(first);
      AppendPress(*seq, 0.75f * d, d);
      break;
    // The sequence stays empty in this mode.
    case TutorMode::ExpandToAdvice: break;
    case TutorMode::PulseRow: {
      engine::Label* label = path.empty() || !path[0] ? nullptr : path[0]->GetComponentInChildren<engine::Label>();
      if (label) label->set_bold(true);
      for (SceneObject* o : path)
        if (o) seq->Join(engine::PunchScale(tweens, o->rect(), {0.5f, 0.5f}, 0.95f * d, 0, 1));
      SceneObject* firstPulsed = path.empty() ? nullptr : path[0];
      engine::Scene* on = &scene();
      // The bold text and the scale are undone on a kill, whenever that comes. The objects may be
      // gone by then, so each is checked with the scene first.
      seq->OnKill([on, firstPulsed, label] {
        if (firstPulsed && !on->IsGone(firstPulsed)) firstPulsed->rect().set_scale({1, 1});
        if (label && !on->IsGone(&label->object())) label->set_bold(false);
      });
      break;
    }
    case TutorMode::ArrowToAppear: {
      // The arrow points at the left end of the highlight it names, from its left.
      const auto& highlights = t->Highlights();
      // An index outside the list leaves the arrow unplaced, though it still fades in.
      if (customParam >= 0 && customParam < static_cast<int>(highlights.size())) {
        const CellRect& r = highlights[static_cast<size_t>(customParam)];
        if (CellCentre(r.x, r.y, &first) && t->grid()) {
          const float half = t->grid()->ActualCellSize().x * 0.5f;
          // With cells 100 wide the arrow ends 20 left of the cell's centre.
          PlaceTarget({first.x - half * 0.4f, first.y});
        }
      }
      // Starts tilted by 15 degrees and transparent, then turns back to its own angle as it fades
      // in.
      target->rect().set_rotation(authoredRotation_ - 15);
      if (auto* image = target->GetComponent<engine::Image>()) {
        image->set_color(image->color().WithAlpha(0));
        seq->Join(engine::FadeTo(image, 1, 0.9f * d));
      }
      seq->Join(engine::Rotate(tweens, target->rect(), authoredRotation_, d));
      break;
    }
    case TutorMode::ShowColumns: {
      if (!t->grid()) break;
      const float from = t->grid()->tabletLayout ? 300.f : 200.f;
      const int w = t->grid()->size.x;
      const auto& lines = t->grid()->Columns();
      for (int x = 0; x < w && x < static_cast<int>(lines.size()); ++x) {
        engine::RectTransform& rt = lines[static_cast<size_t>(x)]->object().rect();
        // The present place is the goal, and the column is then shifted away from it. Building
        // this again during the slide would take a half-way place for the goal, so ResetAnimation
        // leaves a running one alone.
        const float y = rt.anchored_position().y;
        rt.set_anchored_position({rt.anchored_position().x, y - from});
        seq->Join(engine::MoveAnchoredY(tweens, rt, y, d));
      }
      break;
    }
    case TutorMode::FillRow: {
      if (!CellCentre(0, 0, &first) || !CellCentre(4, 0, &fifth)) break;
      PlaceTarget(first);
      seq->AppendInterval(0.1f);
      auto move = engine::MoveAnchored(tweens, target->rect(), fifth, 0.9f * d);
      // The next pass has to start from the first cell with an untilted hand.
      move->OnRewind([this, first] {
        PlaceTarget(first);
        if (target) target->rect().set_rotation(authoredRotation_);
      });
      seq->Append(move);
      seq->Join(engine::Rotate(tweens, target->rect(), -60, 0.8f * d));
      break;
    }
  }
  return seq;
}

void TutorAnimator::KillSequence() {
  if (seq_) seq_->Kill();
  seq_.reset();
}

void TutorAnimator::ResetAnimation() {
  GameTutorial* t = Tutu();
  if (!t) return;
  // Modes without a hand or arrow use the animator's own object, so the sequences can rely on a
  // target.
  if (!target) target = &object();
  if (seq_ && seq_->IsActive()) {
    if (animationMode == TutorMode::ShowColumns) return;
    // The old sequence goes before the new one is built, because killing a PulseRow clears the
    // bold text the new one is about to set.
    KillSequence();
  }
  if (animationMode == TutorMode::Custom) return;
  if (target) target->rect().set_rotation(authoredRotation_);
  // The authored duration is stretched by half: 2 seconds give passes built from 3.
  seq_ = GetAnimationForMode(animationMode, 1.5f * duration);
  if (!seq_) return;
  const bool once = animationMode == TutorMode::ArrowToAppear || animationMode == TutorMode::ShowColumns;
  // The arrow and the sliding columns play once; the rest repeat until they are killed.
  if (!once) seq_->SetLoops(engine::Tween::kInfiniteLoops, engine::LoopType::Restart);
  seq_->SetEase(ee);
  seq_->SetDelay(delay);
  seq_->SetTarget(this);
  engine::Scene* on = &scene();
  seq_->OnStepComplete([this, on] {
    if (!engine::IsLiveComponent(*on, this)) return;
    // playedOnce_ outlives a rebuild, so a later pass cannot release a drawing lock that someone
    // else has set.
    if (!playedOnce_ && lockUntilFinished && Tutu()) Tutu()->SetDisableDrawing(false);
    playedOnce_ = true;
  });
  // Update compares the board's place with this one and rebuilds when they differ.
  if (t->grid()) builtFor_ = t->grid()->object().rect().ScreenRect();
}

void TutorAnimator::ClickToGoNextStep() {
  if (GameTutorial* t = Tutu()) t->OnClickNext();
  // This component goes with its object, so nothing may follow this call.
  scene().DestroyImmediate(&object());
}

// ---- Every frame -------------------------------------------------------------------------------

void TutorAnimator::Update() {
  GameTutorial* t = Tutu();
  if (!t) return;
  // The board moved or was resized (a rotation, the first layout): build again from where it is now.
  if (t->grid() && animationMode != TutorMode::ShowColumns && animationMode != TutorMode::ArrowToAppear) {
    const engine::Rect now = t->grid()->object().rect().ScreenRect();
    if (now != builtFor_) ResetAnimation();
  }
  const bool dots = t->Mode();
  switch (animationMode) {
    case TutorMode::TurnDot:
    case TutorMode::TurnCross: {
      const bool wanted = animationMode == TutorMode::TurnDot ? dots : !dots;
      // Must come before the hand is hidden: a visible hand together with the wanted tool means
      // the player has just switched, so the check runs once per switch and not in each frame.
      if (target && target->active_self() && wanted) t->CheckFinish();
      t->ShowHighlightFrames(wanted);
      if (target) target->SetActive(!wanted);
      break;
    }
    case TutorMode::FillRow:
    case TutorMode::TouchFirst:
      if (target) target->SetActive(dots);
      // The first mark, dot or cross, turns the whole animator off, and OnDisable then stops its
      // sequence.
      if (AnyCellMarked()) object().SetActive(false);
      break;
    case TutorMode::ArrowToAppear: {
      const auto& highlights = t->Highlights();
      if (customParam < 0 || customParam >= static_cast<int>(highlights.size())) break;
      const CellRect& r = highlights[static_cast<size_t>(customParam)];
      const Board& board = t->session().board();
      // One checked cell anywhere in the named highlight is enough to take the arrow away.
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          if (board.Contains({x, y}) && board.State({x, y}) != CellState::Unchecked) {
            object().SetActive(false);
            return;
          }
      break;
    }
    default: break;
  }
}

// ---- Hooks -------------------------------------------------------------------------------------

void TutorAnimator::Awake() {
  // The resting angle the sequences turn the target back to, read here before any of them tilts
  // it.
  if (target) authoredRotation_ = target->rect().rotation();
}

void TutorAnimator::Start() {
  started_ = true;
  // From now on OnEnable may build sequences too; before Start it leaves that to this call.
  ResetAnimation();
}

void TutorAnimator::OnEnable() {
  if (started_) ResetAnimation();
}

void TutorAnimator::OnDisable() {
  KillSequence();
  // While the game is closing, other objects may already be gone and are not touched.
  if (quitting_) return;
  GameTutorial* t = Tutu();
  // These two modes hide the frames, so they are shown again when the animator is turned off,
  // provided the tutorial's object still exists.
  if ((animationMode == TutorMode::TurnDot || animationMode == TutorMode::TurnCross) && t &&
      !scene().IsGone(&t->object()))
    t->ShowHighlightFrames(true);
}

// The callbacks of the sequence hold this component and must not run after it is destroyed.
void TutorAnimator::OnDestroy() { KillSequence(); }

}  // namespace nonogram
