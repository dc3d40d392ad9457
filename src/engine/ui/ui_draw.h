// The draw pass: every active canvas in sort order (equal orders in tree
// order), its graphics in hierarchy order, canvas-group opacity applied and
// masks as clip rectangles. Graphics that would be fully transparent are
// skipped. Nested canvases draw in their own turn, not inside their parent's.
#pragma once

namespace engine {

class Scene;
class Renderer;
struct UiContext;

// Draws the scene's UI into the renderer (the caller clears and presents).
void DrawScene(Scene& scene, Renderer& renderer, UiContext& context);

}  // namespace engine
