// "Cursor Info": the popup that introduces the cursor control mode in a few
// slides side by side in a snapping pager with page dots. Each slide plays a
// short animation drawn in code (a finger on the touch area, the board and
// its cursor, a line) and names the caption of the popup's action button
// while it is centred; the button moves to the next slide and, on the last,
// closes the popup.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "ui/menu_popup.h"
#include "ui/snap_scroll_rect.h"

namespace nonogram {

class ScreenTemplates;

// A slide's animation: a loop of `duration` seconds that moves the slide's
// actors; played while the slide is (or comes) in view.
class SlideAnimation : public engine::Cloneable<SlideAnimation> {
 public:
  // Which story the slide tells.
  enum class Story { Move, Tap, Line };
  Story story = Story::Move;
  float duration = 3;
  engine::Ref<engine::SceneObject> finger{this};     // the finger on the touch area
  engine::Ref<engine::SceneObject> pointer{this};    // the cursor over the little board
  engine::RefList<engine::SceneObject> cells{this};  // the little board's cells, row by row
  engine::Ref<engine::SceneObject> counter{this};    // the line counter (Line)
  engine::Ref<engine::SceneObject> pulse{this};      // the long press's ring (Line)
  int columns = 5;

  // Starts the loop from its beginning.
  void Play();
  bool playing() const { return playing_; }
  // Puts the actors where the loop is at `t` seconds.
  void Pose(float t);
  void Update() override;

 private:
  bool playing_ = false;
  float t_ = 0;
};

// One slide: its animation (optional) and the action button's caption key while it is centred.
struct SlideData {
  int animation = -1;  // index into MenuCursorTutu::animations, -1: none
  std::string buttonCaption;
};

class MenuCursorTutu : public engine::Cloneable<MenuCursorTutu, MenuPoPup> {
 public:
  static constexpr const char* kName = "Cursor Info";

  engine::Ref<SnapScrollRect> pager{this};
  std::vector<SlideData> slides;
  engine::RefList<SlideAnimation> animations{this};
  int currentIndex = 0;

  // The pager centred slide `index`: its animation plays and the button takes its caption.
  void OnTutorIndex(int index);
  // Slide `index` came into view: its animation plays.
  void OnTutorIndexVis(int index);
  // The action button: the next slide, or closing on the last.
  void OnClickNext();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Unbind();
  SnapScrollRect* bound_pager_ = nullptr;
  int action_listener_ = 0, centred_listener_ = 0, visible_listener_ = 0;
};

// Registers "Cursor Info".
void RegisterCursorInfo(ScreenTemplates& templates);

}  // namespace nonogram
