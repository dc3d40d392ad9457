// A scroll view: the content rectangle moves under the viewport when the
// player drags it, keeps gliding after release (inertia, decelerating), and
// with elastic movement may be pulled past its edges and springs back.
//
// Set-up: the scroll rect sits on an object with a graphic that catches the
// pointer (or whose children do); the viewport is that object unless set;
// the content is a child of the viewport. Put a RectMask on the viewport so
// the content is clipped to it, for drawing and for the pointer. Movement
// and velocity are in the viewport's layout units (y up).
//
// Normalized position: 0 shows the content's left (bottom) edge, 1 its right
// (top) edge. Content smaller than the viewport counts as the viewport's
// size, so it cannot be scrolled and sits at its pivot's side.
//
// Other components on the same object receive the same drag events (a
// snapping pager beside the view does).
//
// Sections: settings · position and movement · pointer handling · frame.
#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class RectTransform;

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  // What happens at the content's edges.
  enum class MovementType {
    Unrestricted,  // the content may move anywhere
    Elastic,       // it may be pulled past the edges and springs back
    Clamped,       // it stops at the edges
  };

  // Raised with the normalized position whenever the content moved or the bounds changed.
  Event<Vec2> onValueChanged;

  // --- Settings.
  // The moved rectangle (required; a child of the viewport).
  SceneObject* content() const { return content_; }
  void set_content(SceneObject* obj);
  // The visible window; nullptr means the scroll rect's own object.
  SceneObject* viewport() const { return viewport_; }
  void set_viewport(SceneObject* obj) { viewport_ = obj; }
  // Which axes scroll.
  bool horizontal() const { return horizontal_; }
  void set_horizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void set_vertical(bool on) { vertical_ = on; }
  MovementType movement_type() const { return movement_type_; }
  void set_movement_type(MovementType t) { movement_type_ = t; }
  // Seconds the elastic spring takes, roughly, to bring the content back.
  float elasticity() const { return elasticity_; }
  void set_elasticity(float seconds) { elasticity_ = seconds; }
  // Keep moving after release.
  bool inertia() const { return inertia_; }
  void set_inertia(bool on) { inertia_ = on; }
  // Fraction of the velocity left after one second of gliding (0: stops at once).
  float deceleration_rate() const { return deceleration_rate_; }
  void set_deceleration_rate(float rate) { deceleration_rate_ = rate; }

  // --- Position and movement.
  // Layout units per second the content moves at (measured while dragging, decaying after).
  Vec2 velocity() const { return velocity_; }
  // Stops gliding and springing at once.
  void StopMovement() { velocity_ = {0, 0}; }
  // Starts a glide at `v` layout units per second.
  void set_velocity(Vec2 v);
  // True between the start and the end of a drag.
  bool dragging() const { return dragging_; }
  // Both axes, 0..1 inside the bounds (beyond while pulled past an edge).
  Vec2 normalized_position() const;
  void set_normalized_position(Vec2 p);
  // One axis; setting a position moves the content at once and stops that axis's velocity.
  float horizontal_normalized_position() const { return NormalizedAlong(0); }
  void set_horizontal_normalized_position(float v) { SetNormalizedAlong(0, v); }
  float vertical_normalized_position() const { return NormalizedAlong(1); }
  void set_vertical_normalized_position(float v) { SetNormalizedAlong(1, v); }

  // --- Pointer handling (primary button only).
  // A press stops the glide, so a flick can be caught.
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // --- Frame: glide, spring back, measure the drag's velocity.
  void Update() override;
  void OnEnable() override;
  // Drops a drag in progress and the velocity.
  void OnDisable() override;
  // A copy scrolls its own content (and viewport); it takes its own baseline.
  void RemapReferences(const CloneMap& map) override;

 private:
  // Bounds in the viewport's space.
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  const RectTransform& ViewRect() const;
  Bounds ViewBounds() const;
  // The content's bounds, padded to at least the viewport's size.
  Bounds ContentBounds() const;
  // How far the content, moved by `delta`, would have to move back to be inside the view.
  Vec2 CalculateOffset(Vec2 delta) const;
  // Moves the content (only along scrolling axes) and reports the change.
  void SetContentPosition(Vec2 position);
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float value);
  // Remembers the content's position and the bounds; true when they differ from the last ones.
  bool TakeBaseline();
  // Raises onValueChanged when the content or the bounds changed since the last baseline.
  void ReportChange();
  // Gliding or springing back: the content moves by itself.
  bool MovesByItself() const;
  // Keeps the main loop running frames while the content moves by itself
  // (a routine waiting frame by frame), so an idle loop does not sleep mid-glide.
  void KeepFramesComing();
  Routine StayAwake();

  Ref<SceneObject> content_{this};
  Ref<SceneObject> viewport_{this};
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_type_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_rate_ = 0.135f;

  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointer_start_;   // the pointer at the start of the drag, in the viewport's space
  Vec2 content_start_;   // the content's position then
  Vec2 frame_position_;  // the content's position at the end of the last update (drag velocity)
  Vec2 reported_position_;
  Bounds reported_view_, reported_content_;
  bool staying_awake_ = false;
};

}  // namespace engine
