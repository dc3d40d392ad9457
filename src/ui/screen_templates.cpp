/*
 * Keeps named builders in registration order and turns each into an inactive template object when
 * a lookup first reaches it. Get, FindScreen and BuildAll all go through Build, which returns the
 * stored root for as long as that object is alive. The templates hang under one holder, so
 * destroying the holder removes them together, and their screens share one ScreenServices.
 */
#include "ui/screen_templates.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace nonogram {

ScreenTemplates::ScreenTemplates(engine::Scene& scene, engine::UiContext* ui, ScreenServices services)
    : scene_(scene), ui_(ui), services_(std::make_shared<ScreenServices>(std::move(services))) {}

ScreenTemplates::~ScreenTemplates() {
  if (holder_ && !holder_->destroyed()) scene_.DestroyImmediate(holder_);
}

// The pointer leads into the vector, so it is valid only until the next entry is added.
ScreenTemplates::Entry* ScreenTemplates::FindEntry(const std::string& name) {
  for (Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

void ScreenTemplates::Register(const std::string& name, Builder builder) {
  if (Entry* e = FindEntry(name)) {
    // The entry is replaced in its old place, which keeps the registration order and also clears a
    // failed mark, so the new builder gets its own try.
    if (e->root && !e->root->destroyed()) scene_.DestroyImmediate(e->root);
    *e = Entry{name, std::move(builder)};
    return;
  }
  entries_.push_back(Entry{name, std::move(builder)});
}

bool ScreenTemplates::Has(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return true;
  return false;
}

std::vector<std::string> ScreenTemplates::Names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

engine::SceneObject* ScreenTemplates::Build(size_t index) {
  Entry& entry = entries_[index];
  // A template destroyed from outside does not count as built; it is made again here.
  if (entry.root && !entry.root->destroyed()) return entry.root;
  // A builder that left no screen is not run again, so its error is logged once and not at every
  // lookup.
  if (entry.failed || !entry.builder) return nullptr;
  if (!holder_ || holder_->destroyed()) {
    // Templates are never drawn or updated: they live under an inactive holder.
    holder_ = scene_.CreateObject("Screen Templates");
    holder_->SetActive(false);
  }
  // Inactive before anything is added, so no component of a template awakes.
  const std::string name = entry.name;
  const Builder builder = entry.builder;  // a builder may register more templates meanwhile
  engine::SceneObject* root = scene_.CreateObject(name, holder_);
  root->SetActive(false);
  builder(*root, TemplateContext{scene_, ui_, *services_});
  auto* screen = root->GetComponent<MenuScreen>();
  if (!screen) {
    engine::LogError("Screen template \"" + name + "\" has no MenuScreen; it is ignored");
    scene_.DestroyImmediate(root);
    // Looked up by index again, because a builder that registered templates may have made the
    // vector move its entries and left `entry` dangling.
    entries_[index].failed = true;
    return nullptr;
  }
  screen->set_services(services_);
  screen->OnBeforeSerialize();
  screen->OnAfterDeserialize();
  entries_[index].root = root;
  return root;
}

engine::SceneObject* ScreenTemplates::Get(const std::string& name) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return Build(i);
  return nullptr;
}

MenuScreen* ScreenTemplates::GetScreen(const std::string& name) {
  engine::SceneObject* root = Get(name);
  return root ? root->GetComponent<MenuScreen>() : nullptr;
}

// Entries are built up to the first match: if the third one matches, the first three are built and
// later ones are left alone.
MenuScreen* ScreenTemplates::FindScreen(const std::function<bool(const MenuScreen&)>& match) {
  // By index: a builder may register further templates while it runs.
  for (size_t i = 0; i < entries_.size(); ++i) {
    engine::SceneObject* root = Build(i);
    if (!root) continue;
    auto* screen = root->GetComponent<MenuScreen>();
    if (screen && match(*screen)) return screen;
  }
  return nullptr;
}

void ScreenTemplates::BuildAll() {
  // The size is read on every pass, so templates registered by a running builder are built too.
  for (size_t i = 0; i < entries_.size(); ++i) Build(i);
}

}  // namespace nonogram
