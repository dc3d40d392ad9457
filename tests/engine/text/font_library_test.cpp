/*
 * Checks font lookup, the splitting of text by script, and glyph coverage against real font files
 * opened with SDL_ttf. Tests share the library from Shared(), except where special options or
 * counters call for a FontLibrary of their own. Split turns the library's runs into pairs of text
 * and face, so that expectations can be written as literals. Several tests skip themselves or
 * parts of themselves when the machine lacks a script's font. The tests that collect log lines
 * swap in a sink and restore the previous one once their library is gone.
 */
#include "engine/text/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/base/log.h"
#include "engine/text/text_test_fonts.h"


namespace engine {
namespace {

using testing_fonts::Shared;

TEST(FontLibrary, FindsTheLatinBaseFont) {
  FontLibrary& fonts = Shared();
  // Latin is the face that missing ones fall back to, so the test stops here rather than go on
  // with a null font.
  ASSERT_TRUE(fonts.ok()) << "a Latin sans-serif font is required";
  EXPECT_TRUE(fonts.HasFace(FontFace::Latin));
  EXPECT_FALSE(fonts.FontPathFor(FontFace::Latin).empty());
  TTF_Font* font = fonts.Get(FontFace::Latin, 20, false);
  ASSERT_NE(font, nullptr);
  // A font can open and still lack letters, so one letter is looked up in it.
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, 'A'));
}

TEST(FontLibrary, ScriptFontsComeFromTheirOwnFiles) {
  FontLibrary& fonts = Shared();
  const std::string latin = fonts.FontPathFor(FontFace::Latin);
  for (FontFace face : {FontFace::Thai, FontFace::Devanagari, FontFace::CjkSimplified}) {
    // A missing face reports the Latin path, which would fail the comparison below.
    if (!fonts.HasFace(face)) continue;
    EXPECT_NE(fonts.FontPathFor(face), latin) << FontFaceName(face);
  }
  // No HasFace guard here: the path for a language must equal the path of its face even when that
  // face is missing and both give the Latin file.
  EXPECT_EQ(fonts.FontPathForLanguage("th"), fonts.FontPathFor(FontFace::Thai));
  // A tag with a region part has to resolve as well.
  EXPECT_EQ(fonts.FontPathForLanguage("pt-BR"), latin);
}

TEST(FontLibrary, ChineseAndJapaneseUseTheirOwnGlyphForms) {
  FontLibrary& fonts = Shared();
  // With both faces missing, Get would return the same Latin font twice and the family names would
  // match.
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkSimplified);
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkJapanese);
  // Both may live in one collection file, as different faces of it.
  const FontFile& sc = fonts.FileFor(FontFace::CjkSimplified);
  const FontFile& jp = fonts.FileFor(FontFace::CjkJapanese);
  // Two faces in one collection have equal paths and differ by index: the same path with indexes 0
  // and 2 passes, the same path and index twice fails.
  EXPECT_TRUE(sc.path != jp.path || sc.index != jp.index);
  // Copied into a string at once, because the name belongs to the font and a later Get may close
  // that font to make room.
  const std::string sc_family = TTF_FontFaceFamilyName(fonts.Get(FontFace::CjkSimplified, 20, false));
  const std::string jp_family = TTF_FontFaceFamilyName(fonts.Get(FontFace::CjkJapanese, 20, false));
  EXPECT_NE(sc_family, jp_family);
}

TEST(FontLibrary, BoldIsARealFaceOrSynthesised) {
  FontLibrary& fonts = Shared();
  TTF_Font* regular = fonts.Get(FontFace::Latin, 20, false);
  // The regular font is still used after this second Get, so the cache must have room for both.
  TTF_Font* bold = fonts.Get(FontFace::Latin, 20, true);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(regular, bold);
  const FontFile& file = fonts.FileFor(FontFace::Latin, true);
  // There are two ways to get bold. With bold_face set, the font comes from another file whose
  // style name reads Bold; otherwise SDL_ttf thickens the regular face and the font's style bits
  // show it.
  if (file.bold_face) {
    EXPECT_NE(file.path, fonts.FontPathFor(FontFace::Latin));
    EXPECT_STREQ(TTF_FontFaceStyleName(bold), "Bold");
  } else {
    EXPECT_NE(TTF_GetFontStyle(bold) & TTF_STYLE_BOLD, 0);
  }
  int w_regular = 0, w_bold = 0, h = 0;
  TTF_SizeUTF8(regular, "Settings", &w_regular, &h);
  TTF_SizeUTF8(bold, "Settings", &w_bold, &h);
  // Either kind of bold must widen the word. This is what layout relies on when it measures bold
  // text by the bold font.
  EXPECT_GT(w_bold, w_regular);
}

// fonts_opened counts openings, not cache hits. Sizes 10, 11 and 12 make three openings and the
// repeats of 10 add none; size 13 is the fourth and pushes one font out, so three stay open.
TEST(FontLibrary, OpenFontsAreCachedAndBounded) {
  FontLibrary::Options options;
  options.max_open_fonts = 3;
  // A library of its own, since the counters of the shared one depend on which tests ran before.
  FontLibrary fonts(options);
  ASSERT_TRUE(fonts.ok());
  TTF_Font* a = fonts.Get(FontFace::Latin, 10, false);
  EXPECT_EQ(fonts.Get(FontFace::Latin, 10, false), a);
  EXPECT_EQ(fonts.fonts_opened(), 1u);
  fonts.Get(FontFace::Latin, 11, false);
  fonts.Get(FontFace::Latin, 10, false);  // 10 is now the most recently used
  fonts.Get(FontFace::Latin, 12, false);
  fonts.Get(FontFace::Latin, 13, false);  // evicts 11, the least recently used
  EXPECT_EQ(fonts.open_font_count(), 3u);
  EXPECT_EQ(fonts.fonts_opened(), 4u);
  // Size 10 has to be checked before 11. At this point 10 is the least recently used of 10, 12 and
  // 13, so reopening 11 first would close it and the check would fail.
  fonts.Get(FontFace::Latin, 10, false);
  EXPECT_EQ(fonts.fonts_opened(), 4u) << "size 10 should still be open";
  fonts.Get(FontFace::Latin, 11, false);
  EXPECT_EQ(fonts.fonts_opened(), 5u) << "size 11 should have been closed";
}

// ---- Script runs ----

struct RunText {
  // The bytes of the run itself, so a comparison also pins down where the run begins and ends.
  std::string text;
  FontFace face;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of RunText;
// without it a failure prints raw bytes.
void PrintTo(const RunText& r, std::ostream* os) { *os << '"' << r.text << "\" " << FontFaceName(r.face); }
// EXPECT_EQ on vectors of RunText needs this.
bool operator==(const RunText& a, const RunText& b) { return a.text == b.text && a.face == b.face; }

// Run limits are byte offsets into the UTF-8 text, with end exclusive. In "Hello Привет สวัสดี"
// the first run is bytes 0 to 19: six for "Hello ", twelve for the Cyrillic word and one for the
// space. An empty lang means no hint.
std::vector<RunText> Split(FontLibrary& fonts, const std::string& text, const std::string& lang = "") {
  std::vector<RunText> out;
  for (const ScriptRun& run : fonts.SplitByScript(text, lang)) {
    out.push_back({text.substr(run.begin, run.end - run.begin), run.face});
  }
  return out;
}

// Cyrillic shares the Latin face, so the first two words form one run. The space between two
// scripts stays with the run before it.
TEST(ScriptRuns, MixedGreetingGetsOneFontPerScript) {
  FontLibrary& fonts = Shared();
  EXPECT_EQ(Split(fonts, "Hello Привет สวัสดี नमस्ते 你好"),
            (std::vector<RunText>{{"Hello Привет ", FontFace::Latin},
                                  {"สวัสดี ", FontFace::Thai},
                                  {"नमस्ते ", FontFace::Devanagari},
                                  {"你好", FontFace::CjkSimplified}}));
}

// Han characters do not tell Chinese from Japanese, so the hint decides. Without a hint even
// hiragana, which is purely Japanese, goes to the simplified Chinese face.
TEST(ScriptRuns, LanguageHintPicksTheJapaneseFace) {
  FontLibrary& fonts = Shared();
  EXPECT_EQ(Split(fonts, "設定", "ja"), (std::vector<RunText>{{"設定", FontFace::CjkJapanese}}));
  EXPECT_EQ(Split(fonts, "設定", "zh"), (std::vector<RunText>{{"設定", FontFace::CjkSimplified}}));
  EXPECT_EQ(Split(fonts, "ひらがな"), (std::vector<RunText>{{"ひらがな", FontFace::CjkSimplified}}));
}

// Neutrals are placed by glyph as well as by neighbour. The space after the first Thai word stays
// Thai, "12 (" is one Latin run because its inner space follows the digits, and the closing
// bracket leaves the Thai run again.
TEST(ScriptRuns, NeutralCharactersFollowAFontThatHasThem) {
  FontLibrary& fonts = Shared();
  SKIP_WITHOUT_FACE(fonts, FontFace::Thai);
  // The Thai font has a space but no digits or brackets: those go to the Latin font,
  // and a leading neutral joins the script that follows it when it can.
  EXPECT_EQ(Split(fonts, " สวัสดี 12 (ครับ)"),
            (std::vector<RunText>{{" สวัสดี ", FontFace::Thai},
                                  {"12 (", FontFace::Latin},
                                  {"ครับ", FontFace::Thai},
                                  {")", FontFace::Latin}}));
  // With no script character to join, neutrals end up on the Latin face.
  EXPECT_EQ(Split(fonts, "12"), (std::vector<RunText>{{"12", FontFace::Latin}}));
  // Empty text gives no runs, not one empty run, so callers cannot count on a first element.
  EXPECT_TRUE(Split(fonts, "").empty());
}

TEST(ScriptRuns, CombiningMarksStayWithTheirBase) {
  FontLibrary& fonts = Shared();
  // U+0301 (combining acute) is "inherited": it must shape with the Cyrillic letter.
  EXPECT_EQ(Split(fonts, "Приве\u0301т"), (std::vector<RunText>{{"Приве\u0301т", FontFace::Latin}}));
  // The skip comes after the Cyrillic check so that this one still runs on machines without a
  // Devanagari font.
  SKIP_WITHOUT_FACE(fonts, FontFace::Devanagari);
  // A virama conjunct with a zero-width joiner stays one Devanagari run.
  EXPECT_EQ(Split(fonts, "क्\u200Dष"), (std::vector<RunText>{{"क्\u200Dष", FontFace::Devanagari}}));
}

struct PunctuationCase {
  const char* text;
  const char* lang;
  // The expected split in text order; the run texts joined together give back the whole input.
  std::vector<RunText> runs;
};

// A neutral stays with the run before it while that run's font can draw it. In "「OK」です" the first
// bracket has no run before it and takes the Japanese face, OK is Latin, and the closing bracket,
// which the Latin font lacks, moves to the Japanese face, where です joins it.
TEST(ScriptRuns, PunctuationTheRunBeforeCannotDrawGoesToAFaceThatCan) {
  FontLibrary& fonts = Shared();
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkSimplified);
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkJapanese);
  // U+FF01 is the full-width exclamation mark. A Latin font that has it could keep it in the Latin
  // run, and the splits expected below would not hold.
  if (TTF_GlyphIsProvided32(fonts.Get(FontFace::Latin, 16, false), 0xFF01)) {
    GTEST_SKIP() << "this Latin font has full-width punctuation of its own";
  }
  const FontFace sc = FontFace::CjkSimplified, jp = FontFace::CjkJapanese, latin = FontFace::Latin;
  const std::vector<PunctuationCase> cases = {
      // Full-width punctuation after a Latin word: the language's CJK face.
      {"Play Nonogram！", "zh", {{"Play Nonogram", latin}, {"！", sc}}},
      {"OK。", "ja", {{"OK", latin}, {"。", jp}}},
      {"Level 5：完成", "zh", {{"Level 5", latin}, {"：完成", sc}}},
      // Before the first script character too, and whatever the language.
      {"「OK」です", "ja", {{"「", jp}, {"OK", latin}, {"」です", jp}}},
      {"Play Nonogram！", "en", {{"Play Nonogram", latin}, {"！", sc}}},
      // Plain ASCII punctuation stays with the Latin word, also in a CJK text.
      {"OK! (Nonogram), 5?", "zh", {{"OK! (Nonogram), 5?", latin}}},
      {"好, OK!", "ja", {{"好, ", jp}, {"OK!", latin}}},
  };
  for (const PunctuationCase& c : cases) {
    EXPECT_EQ(Split(fonts, c.text, c.lang), c.runs) << c.text << " [" << c.lang << "]";
    // The split just names faces; this adds that glyphs exist for the text.
    EXPECT_TRUE(fonts.Covers(c.text, c.lang)) << c.text << " [" << c.lang << "]";
  }
}

// ---- Coverage ----

struct LanguageSample {
  // Passed to Covers as the hint and also used for the test's name, so it must be unique in the
  // list.
  const char* lang;
  const char* text;  // "Settings" and a few of the language's harder letters
  // The face the sample depends on; the test is skipped when the machine lacks it.
  FontFace face;
};

// Prints the tag alone; gtest would otherwise dump the bytes of the struct, pointers included.
void PrintTo(const LanguageSample& s, std::ostream* os) { *os << s.lang; }

class CoversLanguage : public ::testing::TestWithParam<LanguageSample> {};

// A sample can need more than the face it names: the Thai one ends in "100%", and digits go to the
// Latin font when the Thai font has none.
TEST_P(CoversLanguage, SampleWordsHaveEveryGlyph) {
  const LanguageSample& sample = GetParam();
  FontLibrary& fonts = Shared();
  SKIP_WITHOUT_FACE(fonts, sample.face);
  EXPECT_TRUE(fonts.Covers(sample.text, sample.lang)) << sample.text;
}

INSTANTIATE_TEST_SUITE_P(
    GameLanguages, CoversLanguage,
    ::testing::Values(LanguageSample{"en", "Settings: Sound, Music & Vibration!", FontFace::Latin},
                      LanguageSample{"fr", "Paramètres · Ça, où, élève, œuvre « OK »", FontFace::Latin},
                      LanguageSample{"de", "Einstellungen – Größe, Übung, Ärger", FontFace::Latin},
                      LanguageSample{"zh", "设置：声音与音乐！", FontFace::CjkSimplified},
                      LanguageSample{"vi", "Cài đặt – Âm thanh, Ngôn ngữ, Lưu ý", FontFace::Latin},
                      LanguageSample{"hi", "सेटिंग्स, ध्वनि और संगीत।", FontFace::Devanagari},
                      LanguageSample{"ru", "Настройки: Звук, Музыка, Ёлка", FontFace::Latin},
                      LanguageSample{"th", "การตั้งค่า เสียง 100%", FontFace::Thai},
                      LanguageSample{"it", "Impostazioni – Più, Città, Perché", FontFace::Latin},
                      LanguageSample{"pt-PT", "Definições – Som, Música, Ação", FontFace::Latin},
                      LanguageSample{"pt-BR", "Configurações – Som, Música, Você", FontFace::Latin},
                      LanguageSample{"ja", "設定：サウンドとミュージック、ゲーム！", FontFace::CjkJapanese},
                      LanguageSample{"pl", "Ustawienia – Dźwięk, Muzyka, Zażółć gęślą jaźń", FontFace::Latin},
                      LanguageSample{"es", "Ajustes – Sonido, Música, ¿Año? ¡Sí!", FontFace::Latin}),
    [](const ::testing::TestParamInfo<LanguageSample>& param_info) {
      std::string name = param_info.param.lang;
      // gtest does not accept a hyphen in a test name, so pt-BR becomes pt_BR.
      for (char& ch : name) if (ch == '-') ch = '_';
      return name;
    });

TEST(Covers, PrivateUseAndUnassignedCodePointsAreNotCovered) {
  FontLibrary& fonts = Shared();
  // One character without a glyph is enough to fail the whole text, though the word before it is
  // covered.
  EXPECT_FALSE(fonts.Covers("Level \uE000", "en"));
  EXPECT_FALSE(fonts.Covers("\U000F0000", ""));
  EXPECT_TRUE(fonts.Covers("1 2\n3", "en")) << "line breaks need no glyph";
  // No character lacks a glyph in an empty text, so it counts as covered.
  EXPECT_TRUE(fonts.Covers("", "en"));
}

TEST(Covers, LatinFontAloneDoesNotCoverThai) {
  FontLibrary& fonts = Shared();
  SKIP_WITHOUT_FACE(fonts, FontFace::Thai);
  FontLibrary::Options options;
  // An empty FontFile stands in for the font the library would have found itself.
  options.regular_overrides[FontFace::Thai] = FontFile{};  // as on a machine without the Thai font
  FontLibrary no_thai(options);
  // The control: the same text is covered when the Thai font is there, so the next result comes
  // from the override.
  EXPECT_TRUE(fonts.Covers("การตั้งค่า", "th"));
  EXPECT_FALSE(no_thai.Covers("การตั้งค่า", "th"));
}

// ---- A missing script ----

TEST(FontLibrary, MissingScriptFallsBackToLatinAndIsLoggedOnce) {
  std::vector<std::string> warnings;
  LogSink previous = SetLogSink([&](LogLevel level, const std::string& message) {
    if (level != LogLevel::Info) warnings.push_back(message);
  });
  {
    // The library lives in this inner block, so whatever it logs up to its destruction still
    // reaches the list.
    FontLibrary::Options options;
    options.regular_overrides[FontFace::Devanagari] = FontFile{};
    FontLibrary fonts(options);
    EXPECT_FALSE(fonts.HasFace(FontFace::Devanagari));
    EXPECT_EQ(fonts.FontPathFor(FontFace::Devanagari), fonts.FontPathFor(FontFace::Latin));
    // Equal pointers show that the fallback reuses the cached Latin font and opens no second copy.
    EXPECT_EQ(fonts.Get(FontFace::Devanagari, 18, false), fonts.Get(FontFace::Latin, 18, false));
    // One more use of the missing script, two words long, which must not add a second warning.
    fonts.Covers("नमस्ते नमस्ते", "hi");
    const std::vector<std::string> missing = fonts.MissingScripts();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "Devanagari"), missing.end());
    EXPECT_EQ(std::find(missing.begin(), missing.end(), "Latin"), missing.end());
  }
  // The sink holds a reference to the local list, so it has to be replaced before the test
  // returns.
  SetLogSink(previous);
  int devanagari_warnings = 0;
  // Each match adds one. Counting by name leaves out warnings about other scripts this machine may
  // lack.
  for (const std::string& w : warnings) devanagari_warnings += w.find("Devanagari") != std::string::npos;
  EXPECT_EQ(devanagari_warnings, 1);
}

TEST(FontLibrary, UnreadableFontFileFallsBackToLatin) {
  std::vector<std::string> errors;
  LogSink previous = SetLogSink([&](LogLevel, const std::string& message) { errors.push_back(message); });
  {
    FontLibrary::Options options;
    options.regular_overrides[FontFace::Thai] = FontFile{"/nonexistent/font.ttf", 0, false};
    FontLibrary fonts(options);
    TTF_Font* font = fonts.Get(FontFace::Thai, 18, false);
    EXPECT_NE(font, nullptr);
    EXPECT_EQ(font, fonts.Get(FontFace::Latin, 18, false));
    // A second size of the same bad file must fall back too, without another log line.
    EXPECT_EQ(fonts.Get(FontFace::Thai, 20, false), fonts.Get(FontFace::Latin, 20, false));
    // Asked after the Get calls, when the file has already failed to open.
    EXPECT_FALSE(fonts.HasFace(FontFace::Thai));
  }
  SetLogSink(previous);
  // This sink keeps Info lines as well, so one message of any level is allowed for both sizes
  // together.
  EXPECT_EQ(errors.size(), 1u);
}

// SDL_ttf counts TTF_Init calls and shuts down when the matching last TTF_Quit arrives, which lets
// libraries come and go while another still uses it.
TEST(FontLibrary, SeveralLibrariesShareSdlTtf) {
  ASSERT_TRUE(Shared().ok());
  {
    FontLibrary first;
    FontLibrary second;
    ASSERT_NE(first.Get(FontFace::Latin, 12, false), nullptr);
  }
  // The shared library still works after the other two have shut their part down.
  EXPECT_NE(TTF_WasInit(), 0);
  int w = 0, h = 0;
  EXPECT_EQ(TTF_SizeUTF8(Shared().Get(FontFace::Latin, 13, false), "x", &w, &h), 0);
}

}  // namespace
}  // namespace engine
