// Loading one language out of a table and looking texts up: the header
// search, which records give entries, the application name, colour tags,
// capitals, the manager's fallbacks and the device language from the host.
#include <gtest/gtest.h>

#include "host/host_classes.h"
#include "host/recording_host.h"
#include "l10n_test_support.h"
#include "localization/csv_localisation_provider.h"
#include "localization/localization_manager.h"
#include "localization/localization_setup.h"
#include "localization/lumora_localization.h"
#include "localization/text_case.h"


namespace nonogram {
namespace {

using testing_l10n::LogRecorder;

// A preamble record without a language column, the header, and records that test each rule.
const char* const kTable =
    "Nonogram texts\n"
    "key,comment,en-CA,de,fr-CA\n"
    "hello,greeting,Hello,Hallo,Bonjour\n"
    "only_en,,Just English,,\n"
    "blank_de,,Blank,   ,Vide\n"
    ",no key,Orphan,Waise,Orphelin\n"
    "short,,Short\n"
    "app,,Play {app_name} now,{app_name} jetzt spielen! {app_name}!,Jouez\n"
    "quoted,,\"One, two\",\"Sag \"\"Hallo\"\"\",x\n"
    "hello,again,Hello again,Hallo nochmal,Rebonjour\n"
    "tagged,,<o>Dots</o> and <g>crosses</g>,<o>Punkte</o>,x\n";

// The table is parsed again on every call, so a test can load several languages without one
// affecting the next.
Localization Load(const std::string& code) { return ReadLocalization(kTable, code); }

TEST(ReadLocalization, KeepsOnlyTheChosenColumnAndTheRecordsThatQualify) {
  // "de_DE" contains the header "de", which is field 3 of the second record. The preamble has one
  // field only and cannot match, so the search moves on to the next record. langId keeps the code
  // that was asked for, while column holds the header that was found. "short" ends at field 2, so
  // German gets no entry for it.
  const Localization de = Load("de_DE");
  EXPECT_EQ(de.langId, "de_DE");
  EXPECT_EQ(de.column, "de");
  const std::unordered_map<std::string, std::string> expected = {
      {"hello", "Hallo nochmal"},  // a later record replaces an earlier one
      {"app", "{app_name} jetzt spielen! {app_name}!"},
      {"quoted", "Sag \"Hallo\""},
      {"tagged", "<o>Punkte</o>"},
  };
  // Not there: the preamble and header, an empty and a blank text, a record
  // without a key and one too short for the column.
  EXPECT_EQ(de.localizedStrings, expected);
}

TEST(ReadLocalization, AnUnknownLanguageReadsTheFallbackColumn) {
  // "sv_SE" shares nothing with "de" or "fr-CA", so the column containing "en-CA" is taken, field
  // 2. That is the last field of the record "short", which therefore qualifies here although
  // German drops it.
  const Localization sv = Load("sv_SE");
  EXPECT_EQ(sv.column, "en-CA");
  EXPECT_EQ(sv.localizedStrings.at("only_en"), "Just English");
  EXPECT_EQ(sv.localizedStrings.at("short"), "Short");
  EXPECT_EQ(sv.localizedStrings.at("quoted"), "One, two");
}

TEST(ReadLocalization, ATableWithoutAMatchingColumnLoadsNothing) {
  // With no English header to fall back on, "sv" finds no column in either record. The result is
  // an empty column name and an empty map, not an error.
  const Localization none = ReadLocalization("key,#,de,fr\nhello,,Hallo,Bonjour\n", "sv");
  EXPECT_TRUE(none.column.empty());
  EXPECT_TRUE(none.localizedStrings.empty());
}

TEST(CsvLocalisationProvider, ReplacesTheAppNameAtEveryLookup) {
  std::string app_name = "Pixel Cross";
  // The lambda captures app_name by reference, so the string is declared before the provider and
  // outlives it. The language is loaded once. The second lookup still gives the new name, so the
  // stored text keeps its {app_name} placeholder, and both occurrences are filled in on the way
  // out.
  CsvLocalisationProvider provider(kTable, [&app_name] { return app_name; });
  provider.SetLocalization("de", [](bool) {});
  EXPECT_EQ(provider.GetTranslation("app"), "Pixel Cross jetzt spielen! Pixel Cross!");
  app_name = "Logik";  // the SDK may learn the name later
  EXPECT_EQ(provider.GetTranslation("app"), "Logik jetzt spielen! Logik!");

  // Without a name function the placeholders stay in the text as they are.
  CsvLocalisationProvider without_name(kTable);
  without_name.SetLocalization("de", [](bool) {});
  EXPECT_EQ(without_name.GetTranslation("app"), "{app_name} jetzt spielen! {app_name}!");
}

TEST(CsvLocalisationProvider, AMissingKeyLogsAndGivesTheKey) {
  CsvLocalisationProvider provider(kTable);
  bool reported = false, ok = false;
  // The callback writes to locals of this test and has already run when SetLocalization returns,
  // so the flags can be checked straight away.
  provider.SetLocalization("fr_CA", [&](bool result) {
    reported = true;
    ok = result;
  });
  EXPECT_TRUE(reported && ok);
  // The code asked for and the header found are kept apart. "fr_CA" and "fr-CA" differ in the
  // separator, so neither contains the other, and the first two letters "fr" find the column.
  EXPECT_EQ(provider.CurrentLocalization(), "fr_CA");
  EXPECT_EQ(provider.TextLanguage(), "fr-CA");

  // The recorder starts after the load, so the error list can only hold what this lookup logs. The
  // line names the code asked for, fr_CA, not the header fr-CA.
  LogRecorder log;
  EXPECT_EQ(provider.GetTranslation("only_en"), "only_en");  // empty in the French column
  EXPECT_EQ(log.At(engine::LogLevel::Error),
            std::vector<std::string>{"[ResourcesLocalizationProvider] No key = only_en for lang = fr_CA"});
}

TEST(CsvLocalisationProvider, TheLanguageListOnlyGrows) {
  // The list is static and outlives each provider, so the test resets it at both ends to stay
  // independent of the tests around it.
  CsvLocalisationProvider::ResetLanguageResources();
  EXPECT_EQ(CsvLocalisationProvider::LanguageResources(),
            (std::vector<std::string>{"en-CA", "fr-CA", "de", "zh-TW"}));
  // Five languages are more than the four of the default list, which is replaced as a whole:
  // "zh-TW" is gone, not merged in. The two languages of the narrow table below then leave the
  // five in place.
  CsvLocalisationProvider wide("key,#,en,de,fr,it,es\n");
  wide.SetLocalization("en", [](bool) {});
  EXPECT_EQ(CsvLocalisationProvider::LanguageResources(), (std::vector<std::string>{"en", "de", "fr", "it", "es"}));
  CsvLocalisationProvider narrow("key,#,en,ja\n");
  narrow.SetLocalization("en", [](bool) {});
  EXPECT_EQ(CsvLocalisationProvider::LanguageResources().size(), 5u);
  CsvLocalisationProvider::ResetLanguageResources();
}

// ---- The manager over a provider and a host ----

class ManagerTest : public ::testing::Test {
 protected:
  // Only the host's answer is set here. Init is left to the tests, because some of them check the
  // state before a load.
  ManagerTest() { SetDeviceLanguage("de_DE"); }
  void SetDeviceLanguage(const std::string& code) {
    host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text(code));
  }

  // The order of the members matters: device refers to host, and manager to provider and device,
  // so each is built after what it uses and destroyed before it.
  host::RecordingHost host;
  LumoraLocalization device{host};
  CsvLocalisationProvider provider{kTable, [] { return std::string("Pixel Cross"); }};
  LocalizationManager manager{provider, device};
};

TEST_F(ManagerTest, BeforeInitEveryKeyShowsItself) {
  EXPECT_FALSE(LocalizationManager::IsInited());
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "hello");
  // Without a loaded language the current key is the device's.
  EXPECT_EQ(LocalizationManager::CurrentLocalizationKey(), "de_DE");
}

TEST_F(ManagerTest, InitLoadsTheDeviceLanguageAndAnnouncesIt) {
  int changes = 0;
  // The listener captures a local counter, so it is removed again before that counter goes out of
  // scope.
  const auto id = LocalizationManager::LocalizationChanged().AddListener([&changes] { ++changes; });
  manager.Init();
  LocalizationManager::LocalizationChanged().RemoveListener(id);

  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(LocalizationManager::IsInited());
  // One Init asks the host for the language exactly once.
  EXPECT_EQ(host.CallCount(host::names::kGameUtils, host::names::kGetLocale), 1u);
  EXPECT_EQ(LocalizationManager::CurrentLocalizationKey(), "de_DE");
  EXPECT_EQ(LocalizationManager::TextLanguage(), "de");
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Hallo nochmal");
  EXPECT_EQ(LocalizationManager::GetTranslation("app"), "Pixel Cross jetzt spielen! Pixel Cross!");
  EXPECT_EQ(LocalizationManager::GetTranslation(""), "");
  // The missing key below logs an error. The recorder keeps it out of the test output, and its
  // lines are not checked.
  LogRecorder quiet;
  EXPECT_EQ(LocalizationManager::GetTranslation("no_such_key"), "no_such_key");
}

TEST_F(ManagerTest, TheStateEndsWithTheManager) {
  manager.Init();
  {
    // The provider is declared before the replacement manager, so it is still alive when that
    // manager is destroyed at the end of the block.
    CsvLocalisationProvider other("key,#,en\nhello,,Hi\n");
    LocalizationManager replacement(other, device);
    // Constructing a second manager takes over the static state at once: nothing counts as loaded
    // although the first manager was initialised. Its own Init then maps "de_DE" to the only
    // language, "en".
    EXPECT_FALSE(LocalizationManager::IsInited());
    replacement.Init();
    EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Hi");
  }
  // Destroying the replacement does not bring the first manager's texts back. Keys show themselves
  // again.
  EXPECT_FALSE(LocalizationManager::IsInited());
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "hello");
}

TEST(MakeLocalization, OwnsItsProviderAndEndsTheStateWithIt) {
  host::RecordingHost host;
  host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text("fr_CA"));
  // The caller holds only the manager. The provider is made inside and has to live as long as the
  // manager does.
  std::shared_ptr<LocalizationManager> manager = MakeLocalization(kTable, host, [] { return std::string("X"); });
  EXPECT_FALSE(LocalizationManager::IsInited());
  manager->Init();
  // "fr_CA" reads field 4, and the second "hello" record replaces the first, so this is
  // "Rebonjour" and not "Bonjour".
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "Rebonjour");
  // This drops the test's only reference, and the static lookup goes back to returning keys.
  manager.reset();
  EXPECT_EQ(LocalizationManager::GetTranslation("hello"), "hello");
}

TEST(LumoraLocalization, AsksTheGameUtilityClassAndReadsNothingAsEnglish) {
  host::RecordingHost host;
  LumoraLocalization device(host);
  host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text("pt_BR"));
  EXPECT_EQ(device.GetLanguageCode(), "pt_BR");
  // The empty list means that the call passes no arguments.
  EXPECT_TRUE(host.WasCalledWith(host::names::kGameUtils, host::names::kGetLocale, {}));

  host::RecordingHost bare;
  // A host without the class has no answer to give, and the code then falls back to "en".
  bare.RemoveClass(host::names::kGameUtils);
  EXPECT_EQ(LumoraLocalization(bare).GetLanguageCode(), "en");
}

// ---- Tags and capitals ----

TEST(GetTagsProcessed, TurnsHighlightsIntoColours) {
  // Every pair is replaced, not just the first. The two opening tags give different colours, and
  // both closing tags become the same </color>. Other tags, such as <b> below, pass through
  // unchanged.
  EXPECT_EQ(LocalizationManager::GetTagsProcessed("Fill <o>5</o> cells, cross <g>the rest</g> <o>now</o>"),
            "Fill <color=#FE995C>5</color> cells, cross <color=#2ABD24>the rest</color> <color=#FE995C>now</color>");
  EXPECT_EQ(LocalizationManager::GetTagsProcessed("no tags <b>here</b>"), "no tags <b>here</b>");
}

// name becomes the suffix of the test's name, so it must be unique and free of spaces and
// punctuation.
struct UpperCase {
  const char* name;
  std::string text, upper;
};

class ToUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(ToUpper, UsesFullUnicodeMappings) { EXPECT_EQ(ToUpperText(GetParam().text), GetParam().upper); }

// The result can be longer than the input: "straße" has six letters and "STRASSE" seven. Both
// forms of the Greek sigma give the same capital, and the Greek accent stays. Markup is treated
// like any other text, so tag names and colour digits are capitalised too.
INSTANTIATE_TEST_SUITE_P(
    Texts, ToUpper,
    ::testing::Values(UpperCase{"Ascii", "Hint", "HINT"},
                      UpperCase{"SharpS", "straße", "STRASSE"},  // one letter becomes two
                      UpperCase{"Ligature", "ﬁnish", "FINISH"},
                      UpperCase{"DottedIStaysPlain", "i ı", "I I"},  // no Turkish rules on the English column
                      UpperCase{"French", "élève à côté", "ÉLÈVE À CÔTÉ"},
                      UpperCase{"Polish", "łódź żółć", "ŁÓDŹ ŻÓŁĆ"},
                      UpperCase{"Vietnamese", "tiếng việt", "TIẾNG VIỆT"},
                      UpperCase{"Cyrillic", "подсказка ёж", "ПОДСКАЗКА ЁЖ"},
                      UpperCase{"GreekFinalSigma", "λέξις", "ΛΈΞΙΣ"},
                      UpperCase{"UncasedScripts", "提示 ヒント คำใบ้ संकेत", "提示 ヒント คำใบ้ संकेत"},
                      UpperCase{"TagsSurvive", "<color=#fe995c>dots</color>", "<COLOR=#FE995C>DOTS</COLOR>"}),
    [](const ::testing::TestParamInfo<UpperCase>& p) { return p.param.name; });

}  // namespace
}  // namespace nonogram
