// The start-up warning about writing systems without a font on the machine.
#include <gtest/gtest.h>

#include "engine/text/font_library.h"
#include "l10n_test_support.h"
#include "localization/font_check.h"
#include "localization/localization_table.h"

namespace nonogram {
namespace {

TEST(LogMissingFonts, WarnsOncePerScriptNamingItsLanguages) {
  // A machine without Thai and without the CJK fonts: both Chinese and Japanese miss theirs.
  engine::FontLibrary::Options options;
  options.regular_overrides[engine::FontFace::Thai] = engine::FontFile{};
  options.regular_overrides[engine::FontFace::CjkSimplified] = engine::FontFile{};
  options.regular_overrides[engine::FontFace::CjkJapanese] = engine::FontFile{};
  engine::FontLibrary fonts(options);
  if (!fonts.HasFace(engine::FontFace::Latin)) GTEST_SKIP() << "no fonts on this machine";

  const char* table = "key,#,en,th_TH,zh_CN,ja_JP,de_DE\nk,,a,b,c,d,e\n";
  testing_l10n::LogRecorder log;
  EXPECT_EQ(LogMissingFonts(fonts, table), (std::vector<std::string>{"th_TH", "zh_CN", "ja_JP"}));
  // The font library reports the missing faces in its own words too; count ours.
  std::string all;
  int ours = 0;
  for (const std::string& w : log.At(engine::LogLevel::Warning)) {
    all += w + "\n";
    ours += w.find("font on this machine: texts in") != std::string::npos;
  }
  EXPECT_EQ(ours, 3) << all;
  EXPECT_NE(all.find("No Thai font on this machine: texts in th_TH"), std::string::npos) << all;
  EXPECT_NE(all.find("texts in zh_CN "), std::string::npos) << all;
  EXPECT_NE(all.find("texts in ja_JP "), std::string::npos) << all;
}

TEST(TableLanguages, AreTheHeadersAfterTheNotesColumn) {
  EXPECT_EQ(TableLanguages("k\nkey,#,en,fr_FR\nx,,a,b\n"), (std::vector<std::string>{"en", "fr_FR"}));
  EXPECT_TRUE(TableLanguages("").empty());
}

}  // namespace
}  // namespace nonogram
