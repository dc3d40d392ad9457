// The table the game ships: every key has a text in every language, every
// text can be drawn with the font the game picks for its language, the
// picture names are merged in, the keys the game's code uses are present,
// and placeholders and tags survive translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/text/rich_text.h"
#include "l10n_test_support.h"
#include "localization/csv_localisation_provider.h"
#include "localization/csv_reader.h"
#include "localization/font_check.h"
#include "localization/localization_manager.h"
#include "localization/localization_table.h"

namespace nonogram {
namespace {

using testing_l10n::AssetDir;

// The table's records once per program: header first.
const std::vector<CsvRecord>& Table() {
  // The function-local static is filled on the first call, so the file is read and parsed once and
  // the tests share the same records. References and pointers into it stay valid until the program
  // ends, which the picture name test relies on when it keeps pointers to rows.
  static const std::vector<CsvRecord> records = ParseCsvRecords(ReadLocalizationTable(AssetDir()));
  return records;
}

// An empty table yields an empty record instead of calling front() on an empty vector. Its size of
// 0 makes the loops over language columns run zero times, so a test that depends on them also has
// to check the table's size or its header.
const CsvRecord& Header() {
  static const CsvRecord empty;
  return Table().empty() ? empty : Table().front();
}

// Counts occurrences that do not overlap: after a hit the search goes on behind it, so
// "<o>a</o><o>" holds "<o>" twice. The part must not be empty, because the search position would
// then never move forward.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(ShippedTable, HasAColumnForEveryLanguageOfTheGame) {
  // The order matters as much as the names. The other tests address columns by number: 0 is the
  // key, 1 the "//" column, 2 English, and 3 onwards the translations.
  const std::vector<std::string> expected = {"key",   "//",     "en",    "fr_FR", "de_DE", "zh_CN", "vi_VN", "hi_IN",
                                             "ru_RU", "th_TH", "it_IT", "pt_PT", "pt_BR", "ja_JP", "pl_PL", "es_ES"};
  EXPECT_EQ(Header(), expected);
}

TEST(ShippedTable, EveryKeyHasATextInEveryLanguage) {
  // Without at least one record after the header the loop below would check nothing and the test
  // would pass on an empty table.
  ASSERT_GT(Table().size(), 1u);
  std::set<std::string> keys;
  for (size_t r = 1; r < Table().size(); ++r) {
    const CsvRecord& row = Table()[r];
    // This stops the test at the first record of the wrong length, since the loop below uses the
    // same index for the row and the header. The message tests for an empty row before it reads
    // the key.
    ASSERT_EQ(row.size(), Header().size()) << "record " << r << " (" << (row.empty() ? "" : row[0]) << ")";
    // insert() reports false in second when the key is already in the set, so the later of two
    // equal keys is the one named in the failure.
    EXPECT_TRUE(keys.insert(row[0]).second) << "key twice: " << row[0];
    EXPECT_FALSE(row[0].empty()) << "record " << r << " has no key";
    // Starts at 2 because the key and the "//" column are not texts. A cell holding only spaces,
    // tabs or line breaks counts as missing, since find_first_not_of then finds nothing.
    for (size_t c = 2; c < row.size(); ++c) {
      EXPECT_NE(row[c].find_first_not_of(" \t\n"), std::string::npos) << row[0] << " has no " << Header()[c] << " text";
    }
  }
}

TEST(ShippedTable, PlaceholdersAndTagsSurviveTranslation) {
  for (size_t r = 1; r < Table().size(); ++r) {
    const CsvRecord& row = Table()[r];
    if (row.size() != Header().size()) continue;  // reported above
    // English in column 2 is the reference, so the comparison starts with the first translation in
    // column 3.
    for (size_t c = 3; c < row.size(); ++c) {
      // Only the number of each part is compared, not its place, so a translation may move
      // {app_name} to another position in the sentence. Opening and closing tags are counted
      // separately, so a lost "</o>" shows up even when its "<o>" is still there.
      for (const char* part : {"{app_name}", "<o>", "</o>", "<g>", "</g>"}) {
        EXPECT_EQ(CountOf(row[c], part), CountOf(row[2], part))
            << row[0] << " in " << Header()[c] << ": " << part << " differs from English";
      }
    }
  }
}

// The text without characters outside the Basic Multilingual Plane (four bytes in UTF-8: most emoji).
std::string WithoutFourByteCharacters(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    // The cast is needed where char is signed: bytes from 0x80 up would be negative and every
    // comparison with 0xC0 and above would fail.
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the character. In "a😀" the byte 0x61 gives 1 and is kept,
    // then 0xF0 gives 4 and the whole emoji is skipped. If the text ends inside a character,
    // append() copies what is left and the loop ends because i has passed the size.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (length < 4) out.append(text, i, length);
    i += length;
  }
  return out;
}

TEST(ShippedTable, EveryTextIsCoveredByTheFontOfItsLanguage) {
  engine::FontLibrary& fonts = testing_l10n::SharedFonts();
  if (!fonts.ok()) GTEST_SKIP() << "no fonts on this machine";
  for (size_t c = 2; c < Header().size(); ++c) {
    const std::string& lang = Header()[c];
    const engine::FontFace face = engine::FaceForLanguage(lang);
    // The set-up scripts install fonts-noto-core and fonts-noto-cjk; without
    // them a script would silently fall back to the Latin font.
    ASSERT_TRUE(fonts.HasFace(face)) << "no " << engine::FontFaceName(face) << " font for " << lang;
    for (size_t r = 1; r < Table().size(); ++r) {
      const CsvRecord& row = Table()[r];
      if (c >= row.size()) continue;
      // Tags are processed and markup is stripped first, so the font is asked only about
      // characters that reach the screen. The check below matches keys that begin with "notif_",
      // because rfind with position 0 can only match at the start.
      std::string shown = engine::StripRichText(LocalizationManager::GetTagsProcessed(row[c]));
      // Reminders are drawn by the desktop, whose emoji font the game does not need; the rest must be ours.
      if (row[0].rfind("notif_", 0) == 0) shown = WithoutFourByteCharacters(shown);
      EXPECT_TRUE(fonts.Covers(shown, lang)) << row[0] << " in " << lang << ": \"" << shown << "\"";
    }
  }
}

TEST(ShippedTable, HoldsThePictureNamesOfTheContentTool) {
  const std::vector<CsvRecord> names = ParseCsvRecords(
      [] {
        // Binary mode keeps the line endings as they are in the file. If the file cannot be opened
        // the text stays empty, and the size check after the parse reports it.
        std::ifstream in(AssetDir() / "localization" / "picture_names.csv", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
      }());
  ASSERT_GT(names.size(), 1u);
  // Maps each key to its row without copying. If a key occurs twice the later row wins, and an
  // empty row is filed under an empty key.
  std::map<std::string, const CsvRecord*> table_rows;
  for (const CsvRecord& row : Table()) table_rows[row.empty() ? "" : row[0]] = &row;

  // The tool's columns ("pt-BR") by the table's language codes ("pt_BR", "fr_FR").
  const auto names_column = [&](const std::string& table_lang) -> size_t {
    // Brings both spellings to one form: "pt-BR" and "pt_BR" both become "pt_br". The cast to
    // unsigned char is required because tolower() is undefined for negative values other than EOF.
    const auto norm = [](std::string s) {
      for (char& ch : s) ch = ch == '-' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return s;
    };
    // The full code is tried before the two-letter one, so "pt_BR" finds "pt-BR" even if a plain
    // "pt" column stands before it, while "fr_FR" falls through to "fr". Column 0 is left out of
    // both searches, which frees 0 to mean that nothing was found.
    for (size_t i = 1; i < names[0].size(); ++i)
      if (norm(names[0][i]) == norm(table_lang)) return i;
    for (size_t i = 1; i < names[0].size(); ++i)
      if (norm(names[0][i]) == norm(table_lang).substr(0, 2)) return i;
    return 0;
  };
  for (size_t n = 1; n < names.size(); ++n) {
    const CsvRecord& picture = names[n];
    const auto found = table_rows.find(picture[0]);
    // A missing picture is recorded as a failure and the loop goes on, so one run lists all the
    // missing names.
    if (found == table_rows.end()) {
      ADD_FAILURE() << picture[0] << " is not in the table: run assets/localization/merge_picture_names.py";
      continue;
    }
    for (size_t c = 2; c < Header().size(); ++c) {
      const size_t from = names_column(Header()[c]);
      // A missing language column would fail for every picture alike, so the test ends here
      // instead of repeating itself.
      ASSERT_NE(from, 0u) << "picture_names.csv has no column for " << Header()[c];
      // at() throws when a row is too short, which fails the test instead of reading past the
      // row's end.
      EXPECT_EQ(found->second->at(c), picture.at(from)) << picture[0] << " in " << Header()[c];
    }
  }
}

TEST(ShippedTable, HasTheKeysTheGameAsksFor) {
  // Keys the game's code puts into labels itself (difficulty names, the
  // settings' mode label, the mistakes counter), then the authored screens'.
  const std::vector<std::string> keys = {
      "game_difficulty_0", "game_difficulty_1", "game_difficulty_2", "game_difficulty_3",
      "action_bar_difficulty_1", "action_bar_difficulty_2", "action_bar_difficulty_3", "start_screen_progr_basic",
      "settings_mode_classic", "settings_mode_easy", "game_mistakes",
      "main_menu_continue", "main_menu_new_game", "new_game_restart", "win_caption", "no_lives_caption",
      "no_hints_caption", "no_solution_caption", "settings_caption", "quit_caption", "cursor_info_caption",
      "tutorial_welcome", "notification_title_1", "notification_body_1", "toast_press_back_again",
      "toast_ad_not_ready"};
  // The header's own "key" cell lands in this set too, which changes nothing because it is not
  // among the names looked for.
  std::set<std::string> present;
  for (const CsvRecord& row : Table())
    if (!row.empty()) present.insert(row[0]);
  for (const std::string& key : keys) EXPECT_TRUE(present.count(key)) << key;
}

TEST(ShippedTable, TheToastsKeepTheirChineseTexts) {
  const std::map<std::string, std::string> chinese = {{"toast_press_back_again", "再按一次退出"},
                                                      {"toast_ad_not_ready", "广告暂未准备好"}};
  // If the column is missing, find() returns end() and the index equals the header's size, which
  // the next assertion rejects before the index is used.
  const size_t zh = std::find(Header().begin(), Header().end(), "zh_CN") - Header().begin();
  ASSERT_LT(zh, Header().size());
  size_t found = 0;
  for (const CsvRecord& row : Table()) {
    auto it = row.empty() ? chinese.end() : chinese.find(row[0]);
    if (it == chinese.end()) continue;
    ++found;
    EXPECT_EQ(row.at(zh), it->second) << row[0];
  }
  // Rows that are absent are never compared above, so the count is what catches them: with one of
  // the two keys gone, found is 1.
  EXPECT_EQ(found, chinese.size());
}

TEST(ShippedTable, LoadsForEveryLanguageWithEveryKey) {
  const std::string csv = ReadLocalizationTable(AssetDir());
  // The header is not a key, hence the minus one. For an empty table the unsigned subtraction
  // wraps to a huge number, which no loaded table can match.
  const size_t keys = Table().size() - 1;
  for (const char* code : {"en", "fr_FR", "de_DE", "zh_CN", "vi_VN", "hi_IN", "ru_RU", "th_TH", "it_IT", "pt_PT",
                           "pt_BR", "ja_JP", "pl_PL", "es_ES"}) {
    EXPECT_EQ(ReadLocalization(csv, code).localizedStrings.size(), keys) << code;
  }
}

TEST(ShippedTable, EveryScriptHasAFontHere) {
  // The recorder has to exist before the call below, because the test checks both the returned
  // list and the warnings logged along the way.
  testing_l10n::LogRecorder log;
  EXPECT_EQ(LogMissingFonts(testing_l10n::SharedFonts(), ReadLocalizationTable(AssetDir())),
            std::vector<std::string>{});
  EXPECT_TRUE(log.At(engine::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace nonogram
