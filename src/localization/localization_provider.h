// A source of translated texts, and the loaded language it answers from.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace nonogram {

// One loaded language: the texts of the single table column chosen for a device code.
struct Localization {
  std::string langId;  // the device code the column was chosen for ("pt_BR")
  std::string column;  // that column's header ("pt_BR", "en"); empty when no column matched
  std::unordered_map<std::string, std::string> localizedStrings;  // key -> text, never empty texts
};

// Where the localisation manager gets its texts from.
class ILocalizationProvider {
 public:
  virtual ~ILocalizationProvider() = default;
  // The code of the loaded language; empty before the first load.
  virtual std::string CurrentLocalization() const = 0;
  // Loads the language for a device code, then reports whether that worked.
  virtual void SetLocalization(const std::string& lang_key, std::function<void(bool)> done) = 0;
  // The text for a key in the loaded language.
  virtual std::string GetTranslation(const std::string& key) const = 0;
  // The language the texts are written in, as a label's script hint ("ja_JP");
  // empty when unknown.
  virtual std::string TextLanguage() const { return {}; }
};

}  // namespace nonogram
