#include "localization/localization_table.h"

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "localization/csv_reader.h"

namespace nonogram {

std::string ReadLocalizationTable(const std::filesystem::path& assets_dir) {
  const std::filesystem::path path = assets_dir / kLocalizationTablePath;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::LogError("Cannot read the localisation table " + path.string());
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> TableLanguages(std::string_view csv) {
  std::vector<std::string> languages;
  ReadCsvRecords(csv, [&languages](const CsvRecord& record) {
    if (languages.empty() && record.size() > 2) languages.assign(record.begin() + 2, record.end());
  });
  return languages;
}

}  // namespace nonogram
