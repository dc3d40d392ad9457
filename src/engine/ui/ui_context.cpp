/*
 * Collects canvases from each root's subtree, then walks them twice: every one gets the context
 * before the first root canvas is fitted to the screen.
 */
#include "engine/ui/ui_context.h"

#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

void BindUiContext(Scene& scene, UiContext& context) {
  std::vector<Canvas*> canvases;
  for (size_t i = 0; i < scene.root_count(); ++i) scene.root(i)->GetComponentsInChildren(canvases, true);
  for (Canvas* c : canvases) c->set_context(&context);
  for (Canvas* c : canvases)
    if (c->is_root()) c->ApplyScreen(context.screen_size);
}

}  // namespace engine
