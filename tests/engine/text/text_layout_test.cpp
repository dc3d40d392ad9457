/*
 * Checks how text is measured, wrapped, placed on a baseline and fitted into a box, using the
 * fonts from Shared(). Glyph sizes depend on the installed fonts, so the tests compare
 * measurements with each other, or build a box from a measured word, instead of naming pixel
 * widths. LayoutText gives the lines and runs to look into, MeasureText their extent, and
 * FitTextSize the font size for a box. The last test recolours a finished layout in place with
 * SetBaseColor.
 */
#include "engine/text/text_layout.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/text_test_fonts.h"

namespace engine {
namespace {

using testing_fonts::Shared;

// The other fields keep their defaults, which leaves rich text on: tags in the samples are read as
// markup unless a test clears rich.
TextStyle Style(float size_px, bool wrap = false) {
  TextStyle style;
  style.size_px = size_px;
  style.wrap = wrap;
  return style;
}

// Joins the runs, so a line can be compared without regard to where it is split by colour or face.
std::string LineText(const LayoutLine& line) {
  std::string out;
  for (const PlacedRun& run : line.runs) out += run.text;
  return out;
}

TEST(MeasureText, WidthGrowsWithTextAndSize) {
  FontLibrary& fonts = Shared();
  const Vec2 short20 = MeasureText(fonts, "Play", Style(20));
  const Vec2 long20 = MeasureText(fonts, "Play again", Style(20));
  const Vec2 short40 = MeasureText(fonts, "Play", Style(40));
  EXPECT_GT(short20.x, 0);
  EXPECT_GT(long20.x, short20.x);
  // Hinting and rounding to whole pixels keep the doubling from being exact, so ratios from 1.8 to
  // 2.2 pass.
  EXPECT_NEAR(short40.x / short20.x, 2.0f, 0.2f);
  EXPECT_NEAR(short40.y / short20.y, 2.0f, 0.2f);
  // Height comes from the font and the number of lines, not from the length of the text.
  EXPECT_EQ(long20.y, short20.y);
}

TEST(MeasureText, ColumnClueIsTwoLinesHighAndOneDigitWide) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(30);
  const Vec2 digit = MeasureText(fonts, "1", style);
  const Vec2 column = MeasureText(fonts, "1\n2", style);
  const Vec2 row = MeasureText(fonts, "1 2", style);
  const TextLayout layout = LayoutText(fonts, "1\n2", style);
  ASSERT_EQ(layout.lines.size(), 2u);
  // A pixel of slack, as the column is as wide as its wider digit and 2 may differ a little from
  // 1.
  EXPECT_NEAR(column.x, digit.x, 1.0f);
  // The first line adds one pitch and the last its own height, so n lines take one line's height
  // plus n - 1 pitches.
  EXPECT_FLOAT_EQ(column.y, digit.y + layout.line_height);
  EXPECT_GT(row.x, 2 * digit.x);
  EXPECT_EQ(row.y, digit.y);
}

TEST(MeasureText, TagsTakeNoSpaceUnlessRichTextIsOff) {
  FontLibrary& fonts = Shared();
  TextStyle style = Style(24);
  const float plain = MeasureText(fonts, "1 2", style).x;
  // Exact equality also demands that cutting the text into two runs adds no width.
  EXPECT_EQ(MeasureText(fonts, "<color=#FE995CFF>1</color> 2", style).x, plain);
  style.rich = false;
  EXPECT_GT(MeasureText(fonts, "<color=#FE995CFF>1</color> 2", style).x, plain * 3);
}

TEST(MeasureText, EmptyTextHasNoSizeButAnEmptyLineHasHeight) {
  FontLibrary& fonts = Shared();
  EXPECT_EQ(MeasureText(fonts, "", Style(20)), Vec2(0, 0));
  const Vec2 empty_line = MeasureText(fonts, "\n", Style(20));
  EXPECT_EQ(empty_line.x, 0);
  // A lone break makes two empty lines, so the result is taller than a single line of text.
  EXPECT_GT(empty_line.y, MeasureText(fonts, "x", Style(20)).y);
}

TEST(MeasureText, LineSpacingScalesThePitch) {
  FontLibrary& fonts = Shared();
  TextStyle style = Style(20);
  const TextLayout single = LayoutText(fonts, "a\nb\nc", style);
  style.line_spacing = 1.5f;
  const TextLayout wide = LayoutText(fonts, "a\nb\nc", style);
  EXPECT_FLOAT_EQ(wide.line_height, single.line_height * 1.5f);
  // Three lines have two pitches between them. Each grows by half a pitch, which adds up to one
  // single-spaced pitch.
  EXPECT_FLOAT_EQ(wide.size.y - single.size.y, single.line_height);
}

TEST(MeasureText, BoldIsWider) {
  FontLibrary& fonts = Shared();
  TextStyle style = Style(24);
  const float regular = MeasureText(fonts, "Settings", style).x;
  EXPECT_GT(MeasureText(fonts, "<b>Settings</b>", style).x, regular);
  style.bold = true;
  EXPECT_GT(MeasureText(fonts, "Settings", style).x, regular);
}

TEST(TextLayout, MixedScriptsShareOneBaseline) {
  FontLibrary& fonts = Shared();
  const TextLayout layout = LayoutText(fonts, "Hi สวัสดี 你好 <color=#FF0000>नमस्ते</color>", Style(32));
  ASSERT_EQ(layout.lines.size(), 1u);
  const LayoutLine& line = layout.lines[0];
  // How many runs there are depends on the script fonts installed; the colour tag alone already
  // forces a second one.
  EXPECT_GE(line.runs.size(), 2u);
  float x = 0;
  for (const PlacedRun& run : line.runs) {
    // Runs sit edge to edge: each starts where the widths before it end.
    EXPECT_FLOAT_EQ(run.x, x) << run.text;
    x += run.width;
    TTF_Font* font = fonts.Get(run.face, run.size_px, run.bold);
    // A run's top plus its font's ascent is the baseline, so fonts with different ascents get
    // different tops. On a baseline of 30, an ascent of 24 puts the top at 6 and an ascent of 30
    // puts it at 0.
    EXPECT_FLOAT_EQ(run.top + TTF_FontAscent(font), line.baseline) << run.text;
    EXPECT_GE(run.top, 0) << "no run may start above the text";
    EXPECT_LE(run.top + run.height, layout.size.y) << "no run may end below the text";
  }
  EXPECT_FLOAT_EQ(line.width, x);
  EXPECT_EQ(line.runs.back().color, Color::Hex(0xFF0000));
}

// The characters of a layout that the font drawing their run has no glyph for: each
// would be drawn as a missing-glyph box.
std::vector<std::string> MissingGlyphs(FontLibrary& fonts, const TextLayout& layout) {
  std::vector<std::string> missing;
  for (const LayoutLine& line : layout.lines) {
    for (const PlacedRun& run : line.runs) {
      TTF_Font* font = fonts.Get(run.face, run.size_px, run.bold);
      const auto* bytes = reinterpret_cast<const uint8_t*>(run.text.data());
      const int32_t length = static_cast<int32_t>(run.text.size());
      // There is no increment here because U8_NEXT moves i past one whole code point, which may be
      // one to four bytes.
      for (int32_t i = 0; i < length;) {
        const int32_t begin = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for malformed UTF-8, which is reported as missing too.
        // That test and the null check come before the SDL_ttf call, which needs a real code point
        // and an open font.
        if (c < 0 || !font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
          missing.push_back(run.text.substr(begin, i - begin) + " in the " + FontFaceName(run.face) + " font");
        }
      }
    }
  }
  return missing;
}

TEST(TextLayout, FullWidthPunctuationAfterALatinWordHasItsGlyph) {
  FontLibrary& fonts = Shared();
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkSimplified);
  SKIP_WITHOUT_FACE(fonts, FontFace::CjkJapanese);
  // Game names and numbers inside Chinese and Japanese texts, bold and colour tags included.
  const std::pair<const char*, const char*> texts[] = {
      {"zh", "Play Nonogram！"},
      {"zh", "<b>Nonogram</b>：每日挑战，第 5 关。"},
      {"zh", "（Nonogram）5×5"},
      {"ja", "OK。"},
      {"ja", "「Nonogram」へようこそ！<color=#FF0000>Level 3</color>、クリア！"},
  };
  for (const auto& [lang, text] : texts) {
    TextStyle style = Style(24);
    // The hint decides which CJK face takes the punctuation.
    style.lang_hint = lang;
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // characters concerned.
    EXPECT_EQ(MissingGlyphs(fonts, LayoutText(fonts, text, style)), std::vector<std::string>{})
        << text << " [" << lang << "]";
  }
}

TEST(TextLayout, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(20, /*wrap=*/true);
  // Measured without a width limit, so the text stays on one line although wrap is on. The two
  // extra pixels below absorb rounding but leave no room for another word.
  const float word = MeasureText(fonts, "tap the", style).x;
  const TextLayout layout = LayoutText(fonts, "tap the cell to fill it", style, word + 2);
  ASSERT_GE(layout.lines.size(), 3u);
  EXPECT_EQ(LineText(layout.lines[0]), "tap the");
  for (const LayoutLine& line : layout.lines) {
    EXPECT_LE(line.width, word + 2) << LineText(line);
    // A space at a break belongs to neither line. back() needs a non-empty string, so this also
    // relies on no line being empty.
    EXPECT_NE(LineText(line).back(), ' ');
  }
  // Without wrap the same width changes nothing.
  EXPECT_EQ(LayoutText(fonts, "tap the cell to fill it", Style(20), word + 2).lines.size(), 1u);
}

TEST(TextLayout, WrapKeepsColoursAcrossTheBreak) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(20, true);
  // Wide enough for two words, so the break falls inside the colour tag, between bbbb and cccc.
  // The second line must then start red and end in the label's colour.
  const float width = MeasureText(fonts, "aaaa bbbb", style).x + 1;
  const TextLayout layout = LayoutText(fonts, "aaaa <color=#FF0000>bbbb cccc</color> dddd", style, width);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(LineText(layout.lines[1]), "cccc dddd");
  EXPECT_EQ(layout.lines[1].runs.front().color, Color::Hex(0xFF0000));
  EXPECT_EQ(layout.lines[1].runs.back().color, style.color);
}

TEST(TextLayout, LongWordIsCutBetweenCharacters) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(20, true);
  const float width = MeasureText(fonts, "abcd", style).x + 1;
  const TextLayout layout = LayoutText(fonts, "abcdefghijkl", style, width);
  // Twelve letters in a box made for four give three lines.
  ASSERT_EQ(layout.lines.size(), 3u);
  std::string joined;
  for (const LayoutLine& line : layout.lines) {
    EXPECT_LE(line.width, width);
    joined += LineText(line);
  }
  // Cutting a word loses no letter and adds no hyphen.
  EXPECT_EQ(joined, "abcdefghijkl");
  // A box narrower than one letter still shows every letter, one per line.
  EXPECT_EQ(LayoutText(fonts, "abc", style, 1).lines.size(), 3u);
}

TEST(TextLayout, CjkAndThaiWrapWithoutSpaces) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(20, true);
  // A plain condition instead of a skip, so that the Thai half still runs without a Chinese font.
  if (fonts.HasFace(FontFace::CjkSimplified)) {
    const float two = MeasureText(fonts, "设置", style).x + 1;
    const TextLayout cjk = LayoutText(fonts, "设置声音音乐", style, two);
    // Six characters at two per line.
    EXPECT_EQ(cjk.lines.size(), 3u);
  }
  if (fonts.HasFace(FontFace::Thai)) {
    // Two words with no space between them: ICU's dictionary finds the break.
    TextStyle thai = style;
    thai.lang_hint = "th";
    const float first = MeasureText(fonts, "การตั้งค่า", thai).x + 1;
    const TextLayout layout = LayoutText(fonts, "การตั้งค่าเสียง", thai, first);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(LineText(layout.lines[0]), "การตั้งค่า");
  }
}

TEST(FitTextSize, ShrinksALongTextAndKeepsTheLargestSizeForAShortOne) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(40);
  const Vec2 box(200, 60);
  // Text that fits at the upper limit gets exactly that limit, even if the box has room for more.
  EXPECT_EQ(FitTextSize(fonts, "OK", style, box, 10, 40), 40);
  const float fitted = FitTextSize(fonts, "A much longer caption than fits", style, box, 10, 40);
  EXPECT_LT(fitted, 40);
  EXPECT_GE(fitted, 10);
  // Sizes are whole numbers, which makes fitted + 1 the next candidate in the checks below.
  EXPECT_EQ(fitted, std::floor(fitted));
  TextStyle at = style;
  at.size_px = fitted;
  // Also rules out that the lower limit came back merely because nothing fitted.
  EXPECT_LE(MeasureText(fonts, "A much longer caption than fits", at).x, box.x);
  at.size_px = fitted + 1;
  EXPECT_GT(MeasureText(fonts, "A much longer caption than fits", at).x, box.x) << "not the largest size";
}

TEST(FitTextSize, HeightLimitsAColumnClueAndWrapUsesTheBoxWidth) {
  FontLibrary& fonts = Shared();
  const TextStyle style = Style(45);
  // One digit per line is far narrower than the box, so height is what limits the size here.
  const float fitted = FitTextSize(fonts, "1\n2\n3\n4", style, Vec2(100, 100), 4, 45);
  TextStyle at = style;
  at.size_px = fitted;
  EXPECT_LE(MeasureText(fonts, "1\n2\n3\n4", at).y, 100);
  at.size_px = fitted + 1;
  EXPECT_GT(MeasureText(fonts, "1\n2\n3\n4", at).y, 100);

  // Wrapped text may use more lines instead of a smaller size.
  TextStyle wrapped = Style(40, true);
  const std::string text = "tap a cell to fill it";
  EXPECT_GT(FitTextSize(fonts, text, wrapped, Vec2(150, 200), 8, 40),
            FitTextSize(fonts, text, Style(40), Vec2(150, 200), 8, 40));
}

TEST(FitTextSize, NothingFitsGivesTheSmallestSize) {
  FontLibrary& fonts = Shared();
  // The lower limit comes back even though the text still overflows, so a caller cannot take the
  // result as proof of a fit.
  EXPECT_EQ(FitTextSize(fonts, "Far too long for a tiny box", Style(30), Vec2(5, 5), 6, 30), 6);
  // Equal limits leave one candidate, and it is returned as it is.
  EXPECT_EQ(FitTextSize(fonts, "x", Style(30), Vec2(100, 100), 12, 12), 12);
}

TEST(TextLayout, LabelColourAppliesOutsideTagsAndItsAlphaFadesTaggedText) {
  FontLibrary& fonts = Shared();
  TextStyle style;
  style.color = Color::Hex(0x112233);
  TextLayout layout = LayoutText(fonts, "<color=#FF000080>1</color> 2", style);
  ASSERT_EQ(layout.lines[0].runs.size(), 2u);
  // These references point into the layout and are read again after SetBaseColor, which therefore
  // has to recolour the runs in place and not rebuild the list.
  const PlacedRun& tagged = layout.lines[0].runs[0];
  const PlacedRun& plain = layout.lines[0].runs[1];
  EXPECT_EQ(tagged.color, Color(1, 0, 0, 0x80 / 255.f));
  EXPECT_EQ(plain.color, style.color);

  // A fade of the label to 25 % takes the tagged run down with it; a tween back up
  // does not lift it above its own alpha.
  SetBaseColor(layout, Color::White().WithAlpha(0.25f));
  // The smaller alpha wins: of 0.502 from the tag and 0.25 from the label, 0.25 remains. A product
  // would give about 0.126.
  EXPECT_EQ(tagged.color, Color(1, 0, 0, 0.25f));
  EXPECT_EQ(plain.color, Color::White().WithAlpha(0.25f));
  SetBaseColor(layout, Color::White());
  // The tag's own alpha has to survive the fade, since 0.502 must come back after the run was
  // shown at 0.25.
  EXPECT_EQ(tagged.color, Color(1, 0, 0, 0x80 / 255.f));
  EXPECT_EQ(plain.color, Color::White());
}

}  // namespace
}  // namespace engine
