/*
 * Keeps a root canvas fitted to its screen and works out where a canvas stands among the others.
 * Scaler setters store their value and call Reapply, which runs ApplyScreen with the last screen
 * or, before there is one, with the context's. ApplyScreen records the screen and scale, then
 * sizes and places the object. A nested canvas reads both from its root canvas, found by walking
 * the parents on each call, so a moved object needs no update here.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include <cmath>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
bool SameAffine(const Affine& x, const Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
}  // namespace

void Canvas::set_sort_order(int order) {
  if (sort_order_ == order) return;
  sort_order_ = order;
  scene().MarkDirty();
}

void Canvas::set_scale_mode(ScaleMode mode) {
  scale_mode_ = mode;
  Reapply();
}

void Canvas::set_reference_resolution(Vec2 resolution) {
  reference_resolution_ = resolution;
  Reapply();
}

void Canvas::set_match(float match) {
  match_ = Clamp01(match);
  Reapply();
}

void Canvas::set_constant_scale_factor(float s) {
  // ApplyScreen divides by the scale, so zero and negative values become 1.
  constant_scale_ = s > 0 ? s : 1;
  Reapply();
}

void Canvas::set_pixel_perfect(bool on) {
  if (pixel_perfect_ == on) return;
  pixel_perfect_ = on;
  scene().MarkDirty();
}

float Canvas::ScaleFactorFor(Vec2i pixels) const {
  if (scale_mode_ == ScaleMode::ConstantScale) return constant_scale_;
  if (pixels.x <= 0 || pixels.y <= 0 || reference_resolution_.x <= 0 || reference_resolution_.y <= 0) return 1;
  // Blending in log space keeps the result symmetric: half way between a
  // screen twice as wide and one half as tall is a scale of exactly 1.
  float log_w = std::log2(pixels.x / reference_resolution_.x);
  float log_h = std::log2(pixels.y / reference_resolution_.y);
  // For a 1600×600 screen, reference 800×600 and match 0.5, the logs are 1 and 0 and the scale is
  // 2^0.5, about 1.41.
  return std::exp2(Lerp(log_w, log_h, match_));
}

float Canvas::scale_factor() const {
  const Canvas* root = root_canvas();
  return root == this ? scale_ : root->scale_factor();
}

Vec2i Canvas::screen_size() const {
  const Canvas* root = root_canvas();
  return root == this ? screen_ : root->screen_size();
}

void Canvas::ApplyScreen(Vec2i pixels) {
  if (!is_root()) return;
  // Stored before the parent test below, so a top canvas on a child object still reports its
  // screen and scale.
  screen_ = pixels;
  float s = ScaleFactorFor(pixels);
  scale_ = s;
  SceneObject& obj = object();
  if (obj.parent()) return;  // a top canvas on a non-root object keeps its parent's placement
  RectTransform& rt = obj.rect();
  Vec2 size{pixels.x / s, pixels.y / s};
  rt.set_size_delta(size);
  // Layout space is y up with the origin at the pivot; pixels are y down
  // with the origin at the top-left corner of the screen.
  Vec2 pivot = rt.pivot();
  // A 1600×1200 screen at scale 2 with pivot (0.5, 0.5) has size 800×600. The origin lands on
  // pixel (800, 600), and layout y = 300 on pixel row 600 - 2 × 300 = 0, the top edge.
  Affine t{s, 0, 0, -s, s * pivot.x * size.x, pixels.y - s * pivot.y * size.y};
  if (!SameAffine(t, obj.root_transform())) obj.set_root_transform(t);
}

void Canvas::Reapply() {
  if (!is_root()) return;
  if (screen_.x > 0 && screen_.y > 0)
    ApplyScreen(screen_);
  else if (UiContext* ctx = context())
    ApplyScreen(ctx->screen_size);
}

bool Canvas::is_root() const {
  const SceneObject* p = object().parent();
  // The search starts at the parent because Of includes the object it is given.
  return !p || !Canvas::Of(*p);
}

const Canvas* Canvas::root_canvas() const {
  const Canvas* top = this;
  // Goes on past the first canvas found, so the topmost one wins.
  for (const SceneObject* p = object().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) top = c;
  return top;
}

Canvas* Canvas::Of(const SceneObject& obj) { return obj.GetComponentInParent<Canvas>(); }

UiContext* Canvas::context() const {
  if (context_) return context_;
  // Canvases without a context of their own are passed over.
  for (const SceneObject* p = object().parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>(); c && c->context_) return c->context_;
  return nullptr;
}

void Canvas::OnEnable() {
  if (UiContext* ctx = context(); ctx && is_root()) ApplyScreen(ctx->screen_size);
  scene().MarkDirty();
}

void Canvas::OnDisable() { scene().MarkDirty(); }

namespace {
void CollectCanvases(SceneObject& obj, std::vector<Canvas*>& out) {
  // An inactive object hides its whole subtree, whereas a disabled canvas is only left out itself
  // and the walk continues below it.
  if (!obj.active_in_hierarchy()) return;
  for (auto& c : obj.components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->IsActiveAndEnabled()) out.push_back(canvas);
  for (size_t i = 0; i < obj.child_count(); ++i) CollectCanvases(*obj.child(i), out);
}
}  // namespace

std::vector<Canvas*> Canvas::InDrawOrder(Scene& scene) {
  std::vector<Canvas*> out;
  for (size_t i = 0; i < scene.root_count(); ++i) CollectCanvases(*scene.root(i), out);
  // The sort must be stable, or canvases of equal order could lose the tree order they were
  // collected in.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sort_order() < b->sort_order(); });
  return out;
}

}  // namespace engine
