// What the UI toolkit needs from the runtime: the fonts labels are set in
// and the screen the canvases lay out for. The runtime owns one and hands
// it to the canvases; labels and images reach it through their canvas, so
// nothing in the toolkit looks up a global.
#pragma once

#include "engine/base/math.h"

namespace engine {

class FontLibrary;
class Scene;

// Shared services of one scene's UI; owned by the runtime, outlives the scene's canvases.
struct UiContext {
  FontLibrary* fonts = nullptr;    // fonts for labels; without one labels measure and draw nothing
  Vec2i screen_size{720, 1280};    // the screen in pixels that root canvases fill
};

// Gives every canvas of the scene (inactive ones and templates included) the
// context and fits every root canvas to its screen size. The runtime calls it
// after start-up and after each resize; a canvas made later takes the context
// from the canvas it was cloned from or from a canvas above it.
void BindUiContext(Scene& scene, UiContext& context);

}  // namespace engine
