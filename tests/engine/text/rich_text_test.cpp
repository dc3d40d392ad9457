/*
 * Checks the parsing of label markup into lines of coloured and bold runs; no fonts are involved.
 * A table of ParseCase rows feeds one parameterised test, with Plain and Colored building the
 * expected runs. Separate tests cover bold set for a whole label, the plain mode that leaves tags
 * in the text, and the stripping of tags.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

// Differs from the tag colours used below, so a run that takes the wrong one of the two cannot
// pass.
const Color kBase = Color::Hex(0x336699);
const Color kRed = Color::Hex(0xFF0000);
// The alpha is 128 / 255, about 0.502 and not 0.5, to match the digits 80 in the tag.
const Color kGreenHalf = Color(0, 1, 0, 0x80 / 255.f);
const Color kOrange = Color::Hex(0xFE995C);

// A run as the tests write it: text, colour, bold, inside a colour tag.
RichRun Plain(const std::string& text, Color color = kBase, bool bold = false, bool has_color = false) {
  return RichRun{text, color, bold, has_color};
}
// Differs from Plain with the same colour in has_color alone.
RichRun Colored(const std::string& text, Color color, bool bold = false) { return Plain(text, color, bold, true); }

struct ParseCase {
  // Becomes part of the gtest name, so it needs to be unique and free of spaces and punctuation.
  const char* name;
  std::string input;
  // Lines on the outside, runs within. Empty input gives no lines at all, while "a\n" gives two,
  // the second without runs.
  std::vector<RichLine> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesLinesOfRuns) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseRichText(c.input, kBase), c.expected) << "input: " << c.input;
}

// Colours nest like a stack: after the inner tag closes, "c" is red again, not the base colour. A
// tag that does not parse stays as text, and a closing tag with nothing to close is dropped, so
// "<color=#GG0000>a</color>" keeps its opening tag but loses the closing one. Neighbours of equal
// style form one run, as "a" and "b" do in StrayClosingTagsDropped.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"Plain", "12 3", {{{Plain("12 3")}}}},
        ParseCase{"ColumnClue", "1\n2", {{{Plain("1")}}, {{Plain("2")}}}},
        ParseCase{"TrailingBreakMakesEmptyLine", "a\n", {{{Plain("a")}}, {}}},
        ParseCase{"CarriageReturnDropped", "a\r\nb", {{{Plain("a")}}, {{Plain("b")}}}},
        ParseCase{"SatisfiedClue",
                  "<color=#FF0000FF>1</color> 2",
                  {{{Colored("1", kRed), Plain(" 2")}}}},
        ParseCase{"SixDigitsAreOpaqueAndLowerCaseWorks",
                  " <color=#f65c5c>(!)</color>",
                  {{{Plain(" "), Colored("(!)", Color::Hex(0xF65C5C))}}}},
        ParseCase{"EightDigitsCarryAlpha", "<color=#00FF0080>x</color>", {{{Colored("x", kGreenHalf)}}}},
        ParseCase{"NestedColoursRestoreOuter",
                  "<color=#FF0000>a<color=#FE995C>b</color>c</color>d",
                  {{{Colored("a", kRed), Colored("b", kOrange), Colored("c", kRed), Plain("d")}}}},
        ParseCase{"ColourSpansLineBreak",
                  "<color=#FF0000>a\nb</color>c",
                  {{{Colored("a", kRed)}}, {{Colored("b", kRed), Plain("c")}}}},
        ParseCase{"Bold", "a<b>b</b>c", {{{Plain("a"), Plain("b", kBase, true), Plain("c")}}}},
        ParseCase{"BoldInsideColour",
                  "<color=#FF0000><b>x</b>y</color>",
                  {{{Colored("x", kRed, true), Colored("y", kRed)}}}},
        ParseCase{"UpperCasedTags",
                  "<COLOR=#FE995C><B>OK</B></COLOR>",
                  {{{Colored("OK", kOrange, true)}}}},
        ParseCase{"QuotedColour", "<color=\"#FF0000\">a</color>", {{{Colored("a", kRed)}}}},
        ParseCase{"UnclosedTagsRunToTheEnd", "<b><color=#FF0000>a", {{{Colored("a", kRed, true)}}}},
        ParseCase{"StrayClosingTagsDropped", "a</color></b>b", {{{Plain("ab")}}}},
        ParseCase{"BadHexIsLiteral", "<color=#GG0000>a</color>", {{{Plain("<color=#GG0000>a")}}}},
        ParseCase{"WrongDigitCountIsLiteral", "<color=#FFF>a", {{{Plain("<color=#FFF>a")}}}},
        ParseCase{"MissingHashIsLiteral", "<color=FF0000>a", {{{Plain("<color=FF0000>a")}}}},
        ParseCase{"UnknownTagIsLiteral", "<i>a</i>", {{{Plain("<i>a</i>")}}}},
        ParseCase{"UnterminatedTagIsLiteral", "a <b and c", {{{Plain("a <b and c")}}}},
        ParseCase{"LoneAngleBrackets", "1 < 2 > 0", {{{Plain("1 < 2 > 0")}}}},
        ParseCase{"LiteralBeforeRealTag", "<<b>x", {{{Plain("<"), Plain("x", kBase, true)}}}}),
    [](const ::testing::TestParamInfo<ParseCase>& param_info) { return std::string(param_info.param.name); });

// The last argument makes the whole label bold. Neither closing tag switches it off, and since the
// three letters then share one style they come out as a single run.
TEST(RichText, LabelBoldAppliesEverywhereAndTagsCannotRemoveIt) {
  EXPECT_EQ(ParseRichText("a<b>b</b></b>c", kBase, true), (std::vector<RichLine>{{{Plain("abc", kBase, true)}}}));
}

TEST(RichText, PlainModeKeepsTagsAsText) {
  // Line breaks still split the text in this mode; tags alone lose their meaning.
  EXPECT_EQ(ParsePlainText("<b>1</b>\n<color=#FF0000>2", kBase),
            (std::vector<RichLine>{{{Plain("<b>1</b>")}}, {{Plain("<color=#FF0000>2")}}}));
}

TEST(RichText, StripKeepsReadableTextAndBreaks) {
  // The <i> stays because it is not a known tag and so counts as text.
  EXPECT_EQ(StripRichText("<color=#FE995C>Tap</color> a <b>cell</b>\n<i>!"), "Tap a cell\n<i>!");
}

}  // namespace
}  // namespace engine
