// Choosing the table column for a device language: the matching rules on
// small headers, and every language the game ships on its real header.
#include <gtest/gtest.h>

#include <cctype>

#include "localization/csv_reader.h"
#include "localization/localization_table.h"
#include "localization/locale_matching.h"
#include "l10n_test_support.h"

namespace nonogram {
namespace {

struct MatchCase {
  const char* name;
  std::string code;
  std::vector<std::string> headers;
  int column;
};

class MatchingRules : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchingRules, PicksTheColumn) {
  EXPECT_EQ(FindSuitableLocale(GetParam().code, GetParam().headers), GetParam().column);
}

// A small table of the game's shape: keys, a comment column, then two languages.
const std::vector<std::string> kTwoLanguageHeaders = {"key", "comment", "en-CA", "de"};

INSTANTIATE_TEST_SUITE_P(
    Table, MatchingRules,
    ::testing::Values(
        // The code contains the header.
        MatchCase{"CodeContainsHeader", "de-DE", kTwoLanguageHeaders, 3},
        // The header contains the code, and letter case does not matter.
        MatchCase{"HeaderContainsCode", "EN", {"key", "note", "en-CA", "de"}, 2},
        // Both Portuguese columns contain "pt": the first one wins.
        MatchCase{"FirstOfTwoWins", "pt", {"key", "comment", "pt-pt", "pt-br"}, 2},
        // Neither contains the other: the first two letters find the column.
        MatchCase{"FirstTwoLetters", "fr_BE", {"key", "comment", "en-CA", "fr-CA"}, 3},
        MatchCase{"FirstTwoLettersOfATrimmedHeader", "fr_BE", {"key", "x", "en-CA", "  fr-CA "}, 3},
        // No Swedish column: the one containing "en-CA".
        MatchCase{"FallbackToEnCa", "sv", kTwoLanguageHeaders, 2},
        // Without "en-CA" anywhere, a header starting with "en".
        MatchCase{"FallbackToEnPrefix", "sv_SE", {"key", "#", "de", "en"}, 3},
        // Rule 1 runs over all columns before rule 2: "de" beats an earlier "de..." prefix match.
        MatchCase{"RulesBeforeColumns", "de_CH", {"key", "#", "deutsch", "de"}, 3},
        // An empty header is contained in every code.
        MatchCase{"EmptyHeaderMatches", "sv", {"key", "#", "", "en-CA"}, 2},
        MatchCase{"EarlierColumnBeatsEmptyHeader", "de", {"key", "#", "de", ""}, 2},
        // Column 0 holds the keys and never matches.
        MatchCase{"KeyColumnNeverMatches", "key", {"key", "#", "en"}, 2},
        MatchCase{"NothingMatches", "sv", {"key", "#", "de", "fr"}, -1},
        MatchCase{"OneFieldRecord", "en", {"en"}, -1}),
    [](const ::testing::TestParamInfo<MatchCase>& p) { return p.param.name; });

// ---- The shipped table's header ----

struct DeviceCase {
  const char* code;
  const char* column;  // the header the device must get
};

class ShippedHeader : public ::testing::TestWithParam<DeviceCase> {
 protected:
  static std::vector<std::string> Header() {
    static const std::vector<std::string> header = [] {
      const std::vector<CsvRecord> records = ParseCsvRecords(ReadLocalizationTable(testing_l10n::AssetDir()));
      return records.empty() ? std::vector<std::string>{} : records.front();
    }();
    return header;
  }
};

TEST_P(ShippedHeader, DeviceGetsItsLanguage) {
  const std::vector<std::string> header = Header();
  ASSERT_GT(header.size(), 2u) << "no header in the shipped table";
  const int column = FindSuitableLocale(GetParam().code, header);
  ASSERT_GE(column, 2) << GetParam().code;
  EXPECT_EQ(header[static_cast<size_t>(column)], GetParam().column) << GetParam().code;
}

// Codes as the host's GetLocale gives them ("pt_BR", "en"), a few other forms,
// and languages the table does not have.
INSTANTIATE_TEST_SUITE_P(
    Devices, ShippedHeader,
    ::testing::Values(DeviceCase{"en", "en"}, DeviceCase{"en_US", "en"}, DeviceCase{"en_GB", "en"},
                      DeviceCase{"en_IN", "en"}, DeviceCase{"fr", "fr_FR"}, DeviceCase{"fr_FR", "fr_FR"},
                      DeviceCase{"fr_CA", "fr_FR"}, DeviceCase{"de_DE", "de_DE"}, DeviceCase{"de_AT", "de_DE"},
                      DeviceCase{"de_IT", "de_DE"}, DeviceCase{"zh", "zh_CN"}, DeviceCase{"zh_CN", "zh_CN"},
                      DeviceCase{"zh_TW", "zh_CN"}, DeviceCase{"zh_HK", "zh_CN"}, DeviceCase{"zh_CN_#Hans", "zh_CN"},
                      DeviceCase{"vi_VN", "vi_VN"}, DeviceCase{"hi_IN", "hi_IN"}, DeviceCase{"ru_RU", "ru_RU"},
                      DeviceCase{"ru_UA", "ru_RU"}, DeviceCase{"th_TH", "th_TH"}, DeviceCase{"it_IT", "it_IT"},
                      DeviceCase{"it_CH", "it_IT"}, DeviceCase{"pt", "pt_PT"}, DeviceCase{"pt_PT", "pt_PT"},
                      DeviceCase{"pt_BR", "pt_BR"}, DeviceCase{"pt_AO", "pt_PT"}, DeviceCase{"pt_FR", "pt_PT"},
                      DeviceCase{"ja_JP", "ja_JP"}, DeviceCase{"pl_PL", "pl_PL"}, DeviceCase{"es_ES", "es_ES"},
                      DeviceCase{"es_MX", "es_ES"}, DeviceCase{"es_419", "es_ES"}, DeviceCase{"es_DE", "es_ES"},
                      DeviceCase{"sv_SE", "en"}, DeviceCase{"tr_TR", "en"}, DeviceCase{"ko_KR", "en"},
                      DeviceCase{"ca_ES", "en"}, DeviceCase{"nl", "en"}),
    [](const ::testing::TestParamInfo<DeviceCase>& p) {
      std::string name;
      for (const char* c = p.param.code; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
}  // namespace nonogram
