// The device language the desktop host reports: from the command line, else
// from the environment in POSIX order.
#include <gtest/gtest.h>

#include "desktop_host_fixture.h"
#include "host/desktop/game_utils_host.h"

namespace host {
namespace {

// Checks how a locale name is brought to one form and which source the desktop host takes it from.
// The table tries NormalizeLocale alone; the fixture tests ask a whole host through the same call
// the game makes, with a map in place of the process environment.
TEST(NormalizeLocaleTest, GivesThePosixFormOrNothing) {
  struct Case {
    const char* in;
    // Empty means refused. "zh-Hans-CN" loses its script and gives "zh_CN"; "en_USA" is refused
    // for its three-letter region, though the three digits of "es_419" pass.
    const char* out;
  } cases[] = {
      {"en", "en"},           {"pt_BR", "pt_BR"},        {"pt-BR", "pt_BR"},
      {"PT_br", "pt_BR"},     {"de_DE.UTF-8", "de_DE"},  {"sr_RS.UTF-8@latin", "sr_RS"},
      {"ca@valencia", "ca"},  {"zh-Hans-CN", "zh_CN"},   {"zh-Hant", "zh"},
      {"es_419", "es_419"},   {"fil_PH", "fil_PH"},      {"C", "en"},
      {"C.UTF-8", "en"},      {"POSIX", "en"},           {"", ""},
      {"e", ""},              {"english", ""},           {"en_", ""},
      {"en_USA", ""},         {"1a", ""},                {"../../etc", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeLocale(c.in), c.out) << '"' << c.in << '"';
}

class DesktopLocaleTest : public ::testing::Test, public testing::DesktopHostFixture {
 protected:
  // The fallback equals no expected locale, so an answer of another kind fails instead of passing
  // for an empty text.
  std::string Locale() { return Call(names::kGameUtils, names::kGetLocale).AsText("<not text>"); }
};

TEST_F(DesktopLocaleTest, EnvironmentIsReadInPosixPriorityOrder) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* expected;
  } cases[] = {
      {{}, "en"},
      {{{"LANG", "fr_FR.UTF-8"}}, "fr_FR"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, "de_AT"},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_AT"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja_JP"},
      {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, "fr_FR"},          // empty counts as unset
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "???"}}, "fr_FR"},  // junk is skipped
      {{{"LANG", "it_IT"}, {"LC_ALL", "C"}}, "en"},            // the C locale is English
      {{{"LC_CTYPE", "ko_KR"}}, "en"},                         // not a messages setting
  };
  for (const Case& c : cases) {
    environment = c.env;
    // A new host for each row keeps anything an earlier one remembered out of the result.
    MakeHost();
    EXPECT_EQ(Locale(), c.expected) << ::testing::PrintToString(c.env);
  }
}

TEST_F(DesktopLocaleTest, TheCommandLineLanguageWinsUntilCleared) {
  testing::LogCapture log;
  environment = {{"LC_ALL", "ja_JP.UTF-8"}};
  MakeHost();
  host->SetLocaleOverride("pt-br");
  EXPECT_EQ(Locale(), "pt_BR");
  // The refused name also removes "pt_BR", so the environment decides again.
  host->SetLocaleOverride("not a language");
  EXPECT_EQ(Locale(), "ja_JP") << "a bad name falls back to the system's language";
  EXPECT_EQ(log.Warnings("not a language"), 1);
  // Sets a valid language first, so that the empty text has something to clear.
  host->SetLocaleOverride("de");
  host->SetLocaleOverride("");
  EXPECT_EQ(Locale(), "ja_JP");
}

}  // namespace
}  // namespace host
