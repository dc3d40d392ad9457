// An animated helper on a tutorial step: a pointing hand that presses the
// dot/cross switch, a cell, or drags along the first row; pulsing clues; an
// arrow that turns and fades in; the column clues sliding in. Each builds a
// looping tween sequence from the positions of the real screen elements,
// watches the board every frame (to hide itself, or to end a step once the
// player did what it shows) and can hold the cells locked until it has
// played once. Everything it draws is made of the engine's vector shapes.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "tutorial/tutorial_content.h"

namespace engine {
class Sequence;
class Image;
}  // namespace engine

namespace nonogram {

class GameTutorial;

class TutorAnimator : public engine::Cloneable<TutorAnimator> {
 public:
  // Authored settings.
  float duration = 1;              // the sequence runs with D = 1.5 × duration
  float delay = 0;                 // before the sequence starts
  int customParam = 0;             // ArrowToAppear: the highlight it points at
  bool lockUntilFinished = false;  // the cells wait until the first run has played
  TutorMode animationMode = TutorMode::Custom;
  engine::Ease ee = engine::Ease::Linear;
  engine::Ref<engine::SceneObject> target{this};  // what moves (the hand or the arrow); default: this object
  engine::RefList<engine::SceneObject> path{this};  // what Questions and PulseRow pulse

  // Takes a step's settings and builds the look its mode needs (the hand, the arrow).
  void Configure(const AnimatorSpec& spec, GameTutorial& tutorial);
  // (Re)builds the sequence and starts it.
  void ResetAnimation();
  // For a button on the animator: the step goes on and the animator goes.
  void ClickToGoNextStep();
  // The tutorial among the parents (cached), and the animator's own image (the hand or the arrow).
  GameTutorial* Tutu();
  engine::SceneObject* MyImage() const { return target; }
  // Whether the first run of the sequence is over.
  bool PlayedOnce() const { return playedOnce_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { quitting_ = true; }

 private:
  std::shared_ptr<engine::Sequence> GetAnimationForMode(TutorMode mode, float d);
  void KillSequence();
  // Screen pixel centres of the things a hand goes to.
  bool SwitchHalf(bool dots, engine::Vec2* local) const;
  bool CellCentre(int x, int y, engine::Vec2* local) const;
  engine::Vec2 ToLocal(engine::SceneObject& of, engine::Vec2 pointInOf) const;
  void PlaceTarget(engine::Vec2 local);
  void AppendPress(engine::Sequence& seq, float pause, float d);
  void AppendTurn(engine::Sequence& seq, bool toDots, float d);
  bool AnyCellMarked() const;
  void BuildHand();
  void BuildArrow();

  engine::Ref<GameTutorial> tutu_{this};
  std::shared_ptr<engine::Sequence> seq_;
  engine::Rect builtFor_{};  // the board's place on screen the sequence was built for
  float authoredRotation_ = 0;
  bool playedOnce_ = false;
  bool quitting_ = false;
  bool started_ = false;
};

}  // namespace nonogram
