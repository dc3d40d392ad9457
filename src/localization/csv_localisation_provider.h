// The localisation table provider: one CSV text with a key column and a
// column per language, of which only the column chosen for the device is
// kept in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localization_provider.h"

namespace nonogram {

// The placeholder a text uses for the application's name.
inline constexpr std::string_view kAppNamePlaceholder = "{app_name}";

// Reads one language out of a table text: the first record in which a column
// matches `code` (see FindSuitableLocale) is the header and the records
// before it are skipped; every later record long enough for the key and that
// column, with a key and a text that are not blank, gives an entry, a later
// record replacing an earlier one of the same key. `header`, when given,
// receives the header record (left empty when no column matched).
Localization ReadLocalization(std::string_view csv, const std::string& code, std::vector<std::string>* header = nullptr);

// The table as the game's localisation source.
class CsvLocalisationProvider : public ILocalizationProvider {
 public:
  // Gives the application's name for "{app_name}"; asked at every lookup that needs it.
  using AppNameSource = std::function<std::string()>;

  // Keeps the table text; nothing is parsed until a language is set. Without
  // an app-name source "{app_name}" stays in the texts as it is.
  explicit CsvLocalisationProvider(std::string csv_text, AppNameSource app_name = {});

  std::string CurrentLocalization() const override;
  // Loads the table for `lang_key`, remembers it and reports true: loading
  // never fails, a table without a matching column just loads no texts.
  void SetLocalization(const std::string& lang_key, std::function<void(bool)> done) override;
  // The key's text with every "{app_name}" replaced; for a key the loaded
  // language lacks, logs an error and returns the key.
  std::string GetTranslation(const std::string& key) const override;
  std::string TextLanguage() const override;

  // Builds the loaded language for a device code (SetLocalization without the report).
  void LoadLocalization(const std::string& code);
  // The loaded language; nullptr before the first load.
  const Localization* localization() const { return localization_ ? &*localization_ : nullptr; }
  // The device code last asked for.
  const std::string& lang_key() const { return lang_key_; }

  // The game's language columns, shared by every provider: the header columns
  // from index 2 on of the largest table loaded so far, initially four defaults.
  static const std::vector<std::string>& LanguageResources();
  // Puts the language list back to its defaults (for tests).
  static void ResetLanguageResources();

 private:
  std::string text_;
  AppNameSource app_name_;
  std::string lang_key_;
  std::optional<Localization> localization_;
};

}  // namespace nonogram
