/*
 * Keeps the game's localisation state in one static record that the manager's static functions
 * read. Constructing a manager installs its provider and device; Init then loads the language,
 * marks the registered texts dirty and raises the change event. Lookups pass to the provider, with
 * the key itself as the fallback. Registered texts and event subscribers are not tied to a manager
 * and remain when it is destroyed.
 */
#include "localization/localization_manager.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "localization/localization_provider.h"
#include "localization/lumora_localization.h"

namespace nonogram {

namespace {

struct ManagerState {
  // The manager constructed last; the destructor compares against it before clearing the pointers.
  const LocalizationManager* owner = nullptr;
  ILocalizationProvider* provider = nullptr;
  const LumoraLocalization* device = nullptr;
  bool inited = false;
  std::vector<ILocalizable*> localizables;
  engine::Event<> changed;
};

ManagerState& State() {
  static ManagerState state;
  return state;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

LocalizationManager::LocalizationManager(ILocalizationProvider& provider, const LumoraLocalization& device) {
  ManagerState& state = State();
  state.owner = this;
  state.provider = &provider;
  state.device = &device;
  state.inited = false;
}

LocalizationManager::~LocalizationManager() {
  ManagerState& state = State();
  // When a newer manager has been constructed meanwhile, the state belongs to that one and the
  // older manager must leave it alone.
  if (state.owner != this) return;
  state.owner = nullptr;
  state.provider = nullptr;
  state.device = nullptr;
  state.inited = false;
}

void LocalizationManager::Init() {
  ManagerState& state = State();
  // Set before the load because a provider may report within the call, as CsvLocalisationProvider
  // does, and texts refreshed from that report get bare keys from GetTranslation while IsInited is
  // false.
  state.inited = true;
  const std::string code = GetDeviceLocalization();
  state.provider->SetLocalization(code, [](bool ok) {
    if (!ok) {
      engine::LogError("[" + std::string(kTag) + "] Can't load current localization. Key = " +
                       CurrentLocalizationKey());
      return;
    }
    // A refresh may create or destroy texts; walk the list as it was.
    const std::vector<ILocalizable*> items = State().localizables;
    for (ILocalizable* item : items) {
      const auto& now = State().localizables;
      // An item unregistered during an earlier refresh may already be destroyed, so the live list
      // is checked before the call. Texts registered during the loop are not visited.
      if (std::find(now.begin(), now.end(), item) != now.end()) item->SetLocalizationDirty();
    }
    State().changed.Invoke();
  });
}

bool LocalizationManager::IsInited() { return State().inited && State().provider; }

std::string LocalizationManager::GetTranslation(const std::string& key) {
  if (!IsInited() || key.empty()) return key;
  std::string text = State().provider->GetTranslation(key);
  return text.empty() ? key : text;
}

std::string LocalizationManager::GetTagsProcessed(std::string text) {
  // For example, "<o>5</o>" becomes "<color=#FE995C>5</color>". The inserted text contains none of
  // the four tags, so the passes do not disturb each other.
  text = ReplaceAll(std::move(text), "<o>", "<color=#FE995C>");
  text = ReplaceAll(std::move(text), "</o>", "</color>");
  text = ReplaceAll(std::move(text), "<g>", "<color=#2ABD24>");
  return ReplaceAll(std::move(text), "</g>", "</color>");
}

std::string LocalizationManager::CurrentLocalizationKey() {
  if (State().provider) {
    std::string code = State().provider->CurrentLocalization();
    if (!code.empty()) return code;
  }
  return GetDeviceLocalization();
}

std::string LocalizationManager::GetDeviceLocalization() {
  return State().device ? State().device->GetLanguageCode() : std::string();
}

std::string LocalizationManager::TextLanguage() {
  return State().provider ? State().provider->TextLanguage() : std::string();
}

void LocalizationManager::RegisterLocalizable(ILocalizable* item) {
  auto& items = State().localizables;
  if (item && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
}

void LocalizationManager::UnregisterLocalizable(ILocalizable* item) {
  auto& items = State().localizables;
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

size_t LocalizationManager::LocalizableCount() { return State().localizables.size(); }

engine::Event<>& LocalizationManager::LocalizationChanged() { return State().changed; }

}  // namespace nonogram
