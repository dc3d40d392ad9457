/*
 * Serves translated texts from one CSV table held as raw text. Setting a language parses the whole
 * table again and keeps just the column chosen for that code, replacing the previous language;
 * lookups then go to that map and fill in the application's name. Each load that finds a header
 * also offers it to a language list shared by all providers in the process.
 */
#include "localization/csv_localisation_provider.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/base/log.h"
#include "localization/csv_reader.h"
#include "localization/locale_matching.h"

namespace nonogram {

namespace {

std::vector<std::string> DefaultLanguages() { return {"en-CA", "fr-CA", "de", "zh-TW"}; }

// The game-wide language list; it only ever grows to a longer table's header.
std::vector<std::string>& Languages() {
  static std::vector<std::string> languages = DefaultLanguages();
  return languages;
}

void UpdateLocalesList(const std::vector<std::string>& headers) {
  std::vector<std::string>& languages = Languages();
  // A strictly longer header is needed to replace the list: six columns give four languages and
  // leave the four defaults, seven give five and replace them. The size test comes first because
  // the subtraction is unsigned.
  if (headers.size() > 2 && languages.size() < headers.size() - 2)
    languages.assign(headers.begin() + 2, headers.end());
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that itself contains `from` is
  // not expanded again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

Localization ReadLocalization(std::string_view csv, const std::string& code, std::vector<std::string>* header) {
  Localization result;
  result.langId = code;
  if (header) header->clear();
  constexpr size_t key_column = 0;
  int lang_column = -1;
  ReadCsvRecords(csv, [&](const CsvRecord& record) {
    // Until a column matches, each record is tried as the header. A match has index 1 or higher,
    // so a negative value can stand for "not found yet".
    if (lang_column < 0) {
      lang_column = FindSuitableLocale(code, record);
      if (lang_column < 0) return;
      result.column = record[static_cast<size_t>(lang_column)];
      engine::LogInfo("* Localization to load: '" + result.column + "' Device Loc: '" + code + "'");
      if (header) *header = record;
      return;
    }
    const auto column = static_cast<size_t>(lang_column);
    // A record shorter than the chosen column, such as an empty line with its single empty field,
    // is dropped before it is indexed.
    if (record.size() <= std::max(key_column, column)) return;
    const std::string& key = record[key_column];
    const std::string& value = record[column];
    if (IsBlank(key) || IsBlank(value)) return;
    result.localizedStrings.insert_or_assign(key, value);
  });
  return result;
}

CsvLocalisationProvider::CsvLocalisationProvider(std::string csv_text, AppNameSource app_name)
    : text_(std::move(csv_text)), app_name_(std::move(app_name)) {}

std::string CsvLocalisationProvider::CurrentLocalization() const {
  return localization_ ? localization_->langId : std::string();
}

void CsvLocalisationProvider::LoadLocalization(const std::string& code) {
  std::vector<std::string> header;
  // `localization_` is set even when no column matched, so CurrentLocalization then reports the
  // code while lookups return their keys.
  localization_ = ReadLocalization(text_, code, &header);
  if (!header.empty()) UpdateLocalesList(header);
}

void CsvLocalisationProvider::SetLocalization(const std::string& lang_key, std::function<void(bool)> done) {
  LoadLocalization(lang_key);
  lang_key_ = lang_key;
  if (done) done(true);
}

std::string CsvLocalisationProvider::GetTranslation(const std::string& key) const {
  if (localization_) {
    const auto found = localization_->localizedStrings.find(key);
    if (found != localization_->localizedStrings.end()) {
      const std::string& text = found->second;
      if (!app_name_ || text.find(kAppNamePlaceholder) == std::string::npos) return text;
      return ReplaceAll(text, kAppNamePlaceholder, app_name_());
    }
  }
  engine::LogError("[ResourcesLocalizationProvider] No key = " + key + " for lang = " + lang_key_);
  return key;
}

std::string CsvLocalisationProvider::TextLanguage() const {
  return localization_ ? localization_->column : std::string();
}

const std::vector<std::string>& CsvLocalisationProvider::LanguageResources() { return Languages(); }

void CsvLocalisationProvider::ResetLanguageResources() { Languages() = DefaultLanguages(); }

}  // namespace nonogram
