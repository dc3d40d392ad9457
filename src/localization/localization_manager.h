// The game's localisation front: one manager, created at start-up over the
// table provider, whose state is reached statically by every text that
// looks up a key. Texts register with it so that loading a language
// refreshes them all.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"

namespace nonogram {

class ILocalizationProvider;
class LumoraLocalization;

// A text that can be told its translation is out of date.
class ILocalizable {
 public:
  virtual ~ILocalizable() = default;
  // The loaded language changed or the key did: refresh now or when next enabled.
  virtual void SetLocalizationDirty() = 0;
};

// Owner of the static localisation state; one instance for the whole run.
class LocalizationManager {
 public:
  // Tag of the manager's own log lines.
  static constexpr std::string_view kTag = "LOCALIZATION";

  // Makes `provider` and `device` the game's (both must outlive the manager);
  // the manager counts as not initialised until Init().
  LocalizationManager(ILocalizationProvider& provider, const LumoraLocalization& device);
  // Forgets the provider again if it is still this manager's.
  ~LocalizationManager();
  LocalizationManager(const LocalizationManager&) = delete;
  LocalizationManager& operator=(const LocalizationManager&) = delete;

  // Loads the device's language; then every registered text is marked dirty
  // and LocalizationChanged is raised.
  void Init();

  // Whether Init() has run on the current manager.
  static bool IsInited();
  // The key's text; the key itself before Init(), for an empty key, or when
  // the provider has no text for it.
  static std::string GetTranslation(const std::string& key);
  // Turns the table's highlight tags into rich-text colours: "<o>" orange,
  // "<g>" green, "</o>" and "</g>" closing them.
  static std::string GetTagsProcessed(std::string text);
  // The loaded language's code, or the device's when none is loaded.
  static std::string CurrentLocalizationKey();
  // The device's language code.
  static std::string GetDeviceLocalization();
  // The language the loaded texts are written in (the chosen column's
  // header), for labels' script hints; empty when none is loaded.
  static std::string TextLanguage();

  // Adds a text to those refreshed after a load (once, however often it is added).
  static void RegisterLocalizable(ILocalizable* item);
  // Removes a text; unknown texts are ignored.
  static void UnregisterLocalizable(ILocalizable* item);
  // Number of registered texts.
  static size_t LocalizableCount();
  // Raised after every successful load.
  static engine::Event<>& LocalizationChanged();
};

}  // namespace nonogram
