// The screen templates, built by code. Each screen's code registers a
// builder under the screen's name; the first time the template is asked for,
// the registry makes an inactive root object of that name under an inactive
// holder, runs the builder on it, and keeps the result. The screen stack
// clones templates with Scene::Instantiate, so a builder runs once per run.
//
//   templates.Register("Settings", [](engine::SceneObject& root, const TemplateContext& ctx) {
//     auto* screen = root.AddComponent<MenuSettings>();
//     BuildScreenPage(*screen, ctx);
//     ...
//   });
//
// A builder must leave a MenuScreen (or a subclass) on the root; a template
// without one is dropped with an error in the log. Registration order is
// kept: type lookups answer the first registered template of that type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/menu_screen.h"
#include "ui/screen_services.h"

namespace engine {
class Scene;
class SceneObject;
struct UiContext;
}  // namespace engine

namespace nonogram {

// What a builder may use while making its template.
struct TemplateContext {
  engine::Scene& scene;
  engine::UiContext* ui = nullptr;  // the canvases' context (fonts, screen)
  const ScreenServices& services;   // what the screen uses (shared with it after the builder)
};

class ScreenTemplates {
 public:
  // Fills `root` (inactive, named after the screen) with the screen's tree.
  using Builder = std::function<void(engine::SceneObject& root, const TemplateContext& context)>;

  // Templates are made in `scene` with `ui` as their canvases' context; both
  // outlive the registry. Every template's screen shares `services`.
  ScreenTemplates(engine::Scene& scene, engine::UiContext* ui, ScreenServices services = {});
  // Destroys the templates that were built.
  ~ScreenTemplates();
  ScreenTemplates(const ScreenTemplates&) = delete;
  ScreenTemplates& operator=(const ScreenTemplates&) = delete;

  // Registers the builder of `name`; a second builder for a name replaces the
  // first (and drops a template it had built).
  void Register(const std::string& name, Builder builder);
  // Whether a builder is registered under `name`.
  bool Has(const std::string& name) const;
  // The registered names in registration order.
  std::vector<std::string> Names() const;

  // The template's root object, built on first use; nullptr for an unknown name.
  engine::SceneObject* Get(const std::string& name);
  // The template's screen component, or nullptr.
  MenuScreen* GetScreen(const std::string& name);
  // The first template (in registration order) whose screen matches; builds as it goes.
  MenuScreen* FindScreen(const std::function<bool(const MenuScreen&)>& match);
  // The first template whose screen is a T, or nullptr.
  template <class T>
  T* FindScreen() {
    return dynamic_cast<T*>(FindScreen([](const MenuScreen& s) { return dynamic_cast<const T*>(&s) != nullptr; }));
  }
  // Builds every registered template now (start-up, so the first opening is fast).
  void BuildAll();

  // What the screens use; a change reaches every template and open screen.
  ScreenServices& services() { return *services_; }

  // The inactive object holding every built template.
  engine::SceneObject* holder() const { return holder_; }

 private:
  struct Entry {
    std::string name;
    Builder builder;
    engine::SceneObject* root = nullptr;  // built template, or nullptr
    bool failed = false;                  // the builder left no screen
  };
  Entry* FindEntry(const std::string& name);
  engine::SceneObject* Build(size_t index);

  engine::Scene& scene_;
  engine::UiContext* ui_;
  std::shared_ptr<ScreenServices> services_;
  engine::SceneObject* holder_ = nullptr;
  std::vector<Entry> entries_;
};

}  // namespace nonogram
