/*
 * Loads the localisation table's text and lists the languages in its header.
 */
#include "localization/localization_table.h"

#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"
#include "localization/csv_reader.h"

namespace nonogram {

std::string ReadLocalizationTable(const std::filesystem::path& assets_dir) {
  const std::filesystem::path path = assets_dir / kLocalizationTablePath;
  std::string text, why;
  if (!engine::ReadWholeFile(path.string(), &text, nullptr, &why)) {
    engine::LogError("Cannot read the localisation table: " + why);
    return {};
  }
  return text;
}

std::vector<std::string> TableLanguages(std::string_view csv) {
  std::vector<std::string> languages;
  ReadCsvRecords(csv, [&languages](const CsvRecord& record) {
    // The empty list doubles as the "not found yet" flag, while the reader still runs through the
    // later records. A header "key,notes,en-CA,de" gives "en-CA" and "de".
    if (languages.empty() && record.size() > 2) languages.assign(record.begin() + 2, record.end());
  });
  return languages;
}

}  // namespace nonogram
