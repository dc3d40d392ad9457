// Labels that localise themselves or their object's label: refreshing on a
// key change, on a load and when enabled, the empty-key rules, tags before
// capitals, best fit, the script hint and SetLocalizationKey.
#include <gtest/gtest.h>

#include "host/host_classes.h"
#include "host/recording_host.h"
#include "l10n_test_support.h"
#include "localization/csv_localisation_provider.h"
#include "localization/localized_text.h"
#include "localization/lumora_localization.h"

namespace nonogram {
namespace {

// Some rows serve one rule each: "tip" has tags, "street" a letter that grows in capitals, and
// "long" a caption for the best-fit test.
const char* const kTable =
    "key,#,en,fr_FR,ja_JP\n"
    "settings,,Settings,Paramètres,設定\n"
    "sound,,Sound,Son,サウンド\n"
    "tip,,Fill <o>five</o> cells,Remplissez <o>cinq</o> cases,<o>5</o>マスを塗る\n"
    "street,,straße,rue,通り\n"
    "long,,A rather long caption that does not fit,Une légende plutôt longue qui ne tient pas,長い見出し\n";

class LocalizedTextTest : public ::testing::Test {
 protected:
  // Each test starts with an English device but without a loaded table, so it can create texts
  // before or after the first Init.
  LocalizedTextTest() { Speak("en"); }
  // This changes only what the host will answer. Texts keep their language until the next
  // manager.Init() asks again.
  void Speak(const std::string& code) {
    host.Answer(host::names::kGameUtils, host::names::kGetLocale, host::HostValue::Text(code));
  }
  // A LocalizedText on a new box under the canvas.
  LocalizedText* MakeText(const std::string& authored = "authored", LocalizedTextOptions options = {},
                          engine::Vec2 size = {400, 80}) {
    // The box belongs to the scene, so the returned pointer is valid only until the box is
    // destroyed.
    return ui.MakeBox("Text", size)->AddComponent<LocalizedText>(authored, options);
  }

  host::RecordingHost host;
  LumoraLocalization device{host};
  CsvLocalisationProvider provider{kTable};
  LocalizationManager manager{provider, device};
  // Declared last and so destroyed first: the texts in the scene go away while the manager and the
  // provider still exist.
  testing_l10n::SceneWithCanvas ui;
};

TEST_F(LocalizedTextTest, FollowsItsKeyAndEveryLoad) {
  manager.Init();
  LocalizedText* text = MakeText();
  EXPECT_EQ(text->text(), "authored");  // no key yet: the authored text stays

  text->SetLocalizationKey("settings");
  EXPECT_EQ(text->text(), "Settings");
  EXPECT_EQ(text->LocalizedString(), "Settings");

  Speak("fr_FR");
  // Init may be called again. It asks the host for the language once more and loads that column.
  manager.Init();  // every registered text refreshes after a load
  EXPECT_EQ(text->text(), "Paramètres");
  text->SetLocalizationKey("sound");
  EXPECT_EQ(text->text(), "Son");
}

TEST_F(LocalizedTextTest, TextsMadeBeforeInitShowTheirKeyUntilTheLoad) {
  LocalizedText* text = MakeText();
  text->SetLocalizationKey("settings");
  // Before a load a lookup returns the key itself, so the text shows "settings" in lower case. The
  // load turns it into "Settings" without the key being set again.
  EXPECT_EQ(text->text(), "settings");
  manager.Init();
  EXPECT_EQ(text->text(), "Settings");
}

TEST_F(LocalizedTextTest, TextsMadeAfterInitLocaliseThemselvesWhenTheyAwake) {
  manager.Init();
  engine::SceneObject* box = ui.MakeBox("Later");
  // The box is switched off before the component is added, so the component does not awake yet.
  // The key is only stored and the authored text stays until the box is activated.
  box->SetActive(false);
  auto* text = box->AddComponent<LocalizedText>("authored");
  text->SetLocalizationKey("sound");
  EXPECT_EQ(text->text(), "authored");
  box->SetActive(true);
  EXPECT_EQ(text->text(), "Sound");

  // A template copy registers on its own and shows the same key.
  engine::SceneObject* copy = ui.scene.Instantiate(*box);
  auto* copied = copy->GetComponent<LocalizedText>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->LocalizationKey(), "sound");
  // Only a registered text follows a load, so a change to "Son" shows that the copy registered
  // itself.
  Speak("fr_FR");
  manager.Init();
  EXPECT_EQ(copied->text(), "Son");
}

TEST_F(LocalizedTextTest, AHiddenTextTakesItsNewKeyWhenShown) {
  manager.Init();
  LocalizedText* text = MakeText();
  text->SetLocalizationKey("settings");
  engine::SceneObject* screen = &ui.canvas->object();
  // Switching off the canvas object hides the text through its parent, while the component itself
  // stays enabled.
  screen->SetActive(false);

  // A key set while hidden marks the text dirty instead of looking it up. Showing the screen does
  // the lookup and clears the mark.
  text->SetLocalizationKey("sound");
  EXPECT_TRUE(text->IsLocalizationDirty());
  EXPECT_EQ(text->text(), "Settings");
  screen->SetActive(true);
  EXPECT_FALSE(text->IsLocalizationDirty());
  EXPECT_EQ(text->text(), "Sound");

  // A disabled component waits the same way, also through a load.
  text->set_enabled(false);
  Speak("fr_FR");
  // The load passes the disabled text by. Enabling it catches up with the new language for the
  // unchanged key "sound".
  manager.Init();
  EXPECT_EQ(text->text(), "Sound");
  text->set_enabled(true);
  EXPECT_EQ(text->text(), "Son");
}

TEST_F(LocalizedTextTest, ColourTagsComeBeforeCapitals) {
  manager.Init();
  LocalizedText* text = MakeText("", {.set_to_upper = true, .tagged_text = true});
  text->SetLocalizationKey("tip");
  // LocalizedString gives the text after the tags but before the capitals. The tags have to be
  // processed first, because capitals would turn <o> into <O>.
  EXPECT_EQ(text->LocalizedString(), "Fill <color=#FE995C>five</color> cells");
  EXPECT_EQ(text->text(), "FILL <COLOR=#FE995C>FIVE</COLOR> CELLS");

  LocalizedText* plain = MakeText("", {.set_to_upper = true});
  plain->SetLocalizationKey("street");
  EXPECT_EQ(plain->text(), "STRASSE");
}

TEST_F(LocalizedTextTest, GivesTheLabelTheTextsLanguage) {
  Speak("ja_JP");
  manager.Init();
  LocalizedText* text = MakeText();
  text->SetLocalizationKey("settings");
  EXPECT_EQ(text->text(), "設定");
  // Chinese and Japanese share characters such as these but have separate font faces, so the label
  // needs the language as well as the text.
  EXPECT_EQ(text->language(), "ja_JP");
}

TEST_F(LocalizedTextTest, TooWideTextsSwitchToBestFit) {
  // Whether a text is too wide depends on measuring it with a real font.
  if (!testing_l10n::SharedFonts().ok()) GTEST_SKIP() << "no fonts on this machine";
  manager.Init();
  LocalizedText* narrow = MakeText("", {.allow_became_best_fit = true}, {120, 40});
  // The size is set before the key, because setting the key measures the text and makes the
  // current size the upper limit of best fit. The 39 characters have 120 units at size 30, about
  // three each, so the resolved size must come out smaller.
  narrow->set_font_size(30);
  narrow->SetLocalizationKey("long");
  EXPECT_TRUE(narrow->best_fit());
  EXPECT_EQ(narrow->best_fit_max(), 30);
  EXPECT_LT(narrow->resolved_font_size(), 30);

  // The same caption fits into 2000 units, so the option alone does not switch best fit on.
  LocalizedText* wide = MakeText("", {.allow_became_best_fit = true}, {2000, 40});
  wide->SetLocalizationKey("long");
  EXPECT_FALSE(wide->best_fit());

  // Without the option a text that is too wide keeps its fixed size.
  LocalizedText* not_allowed = MakeText("", {}, {120, 40});
  not_allowed->SetLocalizationKey("long");
  EXPECT_FALSE(not_allowed->best_fit());
}

TEST_F(LocalizedTextTest, SetTextShowsAFormatWithoutLookup) {
  manager.Init();
  LocalizedText* text = MakeText();
  text->SetLocalizationKey("settings");
  // Two arguments fill {0} and {1}, while {2} has none and stays as written. The key is kept
  // although the text no longer comes from it.
  text->SetText("{0} / {1} {2}", {"7", "10"});
  EXPECT_EQ(text->text(), "7 / 10 {2}");
  EXPECT_EQ(text->LocalizationKey(), "settings");
}

TEST_F(LocalizedTextTest, UnregistersWhenDestroyed) {
  // The count is static, so the test compares against its value at the start. Both kinds register
  // themselves, which adds two.
  const size_t before = LocalizationManager::LocalizableCount();
  engine::SceneObject* box = ui.MakeBox("Gone");
  box->AddComponent<LocalizedText>();
  box->AddComponent<LocalizedReferredText>();
  EXPECT_EQ(LocalizationManager::LocalizableCount(), before + 2);
  ui.scene.DestroyImmediate(box);
  EXPECT_EQ(LocalizationManager::LocalizableCount(), before);
  // A pointer left in the registry would be used by this load.
  manager.Init();  // nothing left to refresh
}

// ---- LocalizedReferredText and SetLocalizationKey ----

TEST_F(LocalizedTextTest, AReferredTextDrivesTheLabelBesideIt) {
  manager.Init();
  engine::SceneObject* box = ui.MakeBox("Caption");
  auto* label = box->AddComponent<engine::Label>("authored");
  auto* referred = box->AddComponent<LocalizedReferredText>("settings", LocalizedTextOptions{.set_to_upper = true});
  EXPECT_EQ(referred->Text(), label);
  EXPECT_EQ(label->text(), "SETTINGS");
  // The capitals go to the label only. LocalizedString still gives the text in its original case.
  EXPECT_EQ(referred->LocalizedString(), "Settings");

  // Unlike a LocalizedText, an empty key blanks the label.
  referred->SetLocalizationKey("");
  EXPECT_EQ(label->text(), "");

  // The format goes to the label as it is: "x" stays small although set_to_upper is on.
  referred->SetText("{0} x", {"3"});
  EXPECT_EQ(label->text(), "3 x");
}

TEST_F(LocalizedTextTest, AReferredTextsCopyDrivesItsOwnLabelAndWaitsWhileHidden) {
  manager.Init();
  engine::SceneObject* box = ui.MakeBox("Template");
  auto* label = box->AddComponent<engine::Label>("authored");
  box->AddComponent<LocalizedReferredText>("settings");
  ASSERT_EQ(label->text(), "Settings");

  engine::SceneObject* copy = ui.scene.Instantiate(*box);
  auto* copied = copy->GetComponent<LocalizedReferredText>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Text(), copy->GetComponent<engine::Label>()) << "not the template's label";

  // Hidden, the copy misses both the new key and the new language and keeps "Settings", while the
  // visible template changes to "Paramètres" at once. When shown, the copy takes both changes in
  // one refresh and gives "Son".
  copy->SetActive(false);
  copied->SetLocalizationKey("sound");
  EXPECT_TRUE(copied->IsLocalizationDirty());
  Speak("fr_FR");
  manager.Init();
  EXPECT_EQ(label->text(), "Paramètres");
  EXPECT_EQ(copied->Text()->text(), "Settings") << "a hidden copy waits";
  copy->SetActive(true);
  EXPECT_EQ(copied->Text()->text(), "Son");
  EXPECT_EQ(label->text(), "Paramètres");
}

TEST_F(LocalizedTextTest, SetLocalizationKeyReachesEitherKind) {
  manager.Init();
  LocalizedText* own = MakeText();
  SetLocalizationKey(*own, "sound");
  EXPECT_EQ(own->text(), "Sound");

  engine::SceneObject* box = ui.MakeBox("Referred");
  auto* label = box->AddComponent<engine::Label>("authored");
  auto* referred = box->AddComponent<LocalizedReferredText>();
  // Only the label is passed in. The referred text is found on the label's own object, and it
  // takes the key and updates the label.
  SetLocalizationKey(*label, "settings");
  EXPECT_EQ(referred->LocalizationKey(), "settings");
  EXPECT_EQ(label->text(), "Settings");

  // A label with no localising component beside it is left alone, and its text does not turn into
  // the key.
  auto* plain = ui.MakeBox("Plain")->AddComponent<engine::Label>("plain");
  SetLocalizationKey(*plain, "settings");
  EXPECT_EQ(plain->text(), "plain");
}

TEST(FormatText, ReplacesNumberedPlaceholders) {
  // Placeholders may come in any order and repeat: {1} gives "b" twice here.
  EXPECT_EQ(FormatText("{1}-{0}-{1}", {"a", "b"}), "b-a-b");
  // With one argument only {0} could be replaced, and here it lacks its closing brace. A name, an
  // empty pair and a number past the arguments all stay as written.
  EXPECT_EQ(FormatText("{x} {} {5} {0", {"a"}), "{x} {} {5} {0");
  EXPECT_EQ(FormatText("{app_name}", {}), "{app_name}");
}

}  // namespace
}  // namespace nonogram
