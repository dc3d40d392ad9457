// Three small pieces of screen layout: a one-shot flash that fades out and
// removes itself, a background that keeps only its phone or its tablet
// version, and an aligner that centres a text together with what sits
// beside it.
//
// Sections: FlashAnimation · BackgroundController · Aligner.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace nonogram {

// ---- FlashAnimation -----------------------------------------------------------------
// At start, fades its graphic to transparent over `lenght` seconds (ease
// OutSine), then destroys its own object.
class FlashAnimation : public engine::Cloneable<FlashAnimation> {
 public:
  engine::Ref<engine::Graphic> targetObject{this};  // the graphic that fades
  float lenght = 0.5f;                      // seconds

  // Starts the fade; the object goes when it ends.
  void Start() override;
  // A copy fades its own graphic.
};

// ---- BackgroundController ------------------------------------------------------------
// At creation shows the tablet version on the tablet layout and the phone
// version otherwise, and destroys the other one.
class BackgroundController : public engine::Cloneable<BackgroundController> {
 public:
  // The two versions of the background (either may be missing).
  engine::Ref<engine::SceneObject> versionForIPhone{this};
  engine::Ref<engine::SceneObject> versionForIPad{this};
  // Whether the tablet layout applies (IsIPad of the device); none: the phone layout.
  std::function<bool()> isTablet;

  // Keeps one version and destroys the other.
  void Awake() override;
  // A copy switches its own versions.
};

// ---- Aligner ---------------------------------------------------------------------------
// Centres a text and its neighbour (an icon after it): the aligner's parent
// moves to x = −(the text's rectangle width + the text's preferred width) / 2.
class Aligner : public engine::Cloneable<Aligner> {
 public:
  // The text whose sizes decide the place.
  engine::Ref<engine::Label> text{this};

  // Moves the parent; its y is kept. Nothing without a text or a parent.
  void Align();
  // A copy measures its own text.
};

}  // namespace nonogram
