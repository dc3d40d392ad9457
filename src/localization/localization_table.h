// The shipped localisation table: where it lives among the game's content,
// reading it, and the languages its header names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nonogram {

// The table's path inside the content folder.
inline constexpr std::string_view kLocalizationTablePath = "localization/localization.csv";

// The table text from the content folder `assets_dir`; "" with an error in
// the log when it cannot be read (every text then shows its key).
std::string ReadLocalizationTable(const std::filesystem::path& assets_dir);

// The table's language columns: the headers from column 2 on of its first
// record that has any (column 0 holds the keys, column 1 translators' notes).
std::vector<std::string> TableLanguages(std::string_view csv);

}  // namespace nonogram
