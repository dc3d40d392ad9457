// The picture text form: what a valid file gives, and the message (file and line) each kind
// of mistake produces.
#include <gtest/gtest.h>

#include <string>

#include "content/art.h"

namespace nonogram::content {
namespace {

// A valid 5 x 5 picture; cases below break one thing in it. Line numbers: id on 2, the first
// name on 3, "palette:" on 17, its entries on 18-19, "grid:" on 20, rows on 21-25.
std::string ValidArt() {
  // The tests below replace exact pieces of this text and expect fixed line numbers, so a line
  // added or respaced here changes what they match and where their errors point.
  return "# A heart.\n"
         "id: heart\n"
         "name.en: Heart\nname.fr: Cœur\nname.de: Herz\nname.zh: 爱心\nname.vi: Trái tim\n"
         "name.hi: दिल\nname.ru: Сердце\nname.th: หัวใจ\nname.it: Cuore\nname.pt-PT: Coração\n"
         "name.pt-BR: Coração\nname.ja: ハート\nname.pl: Serce\nname.es: Corazón\n"
         "palette:\n"
         "  . FFE5EC empty   # soft pink\n"
         "  r E63946 filled\n"
         "grid:\n"
         "  .r.r.\n"
         "  rrrrr\n"
         "  rrrrr\n"
         "  .rrr.\n"
         "  ..r..\n";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so a piece that occurs more than once needs enough context
  // to hit the intended line.
  const size_t at = text.find(from);
  // A missing piece would leave the file valid and the case testing nothing, so it counts as a
  // failure. EXPECT does not stop the function, hence the guard before replace, which throws on
  // npos.
  EXPECT_NE(at, std::string::npos) << "fixture lacks '" << from << "'";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(ArtParser, ValidFileGivesPicture) {
  const ParseResult result = ParseArt(ValidArt(), "heart.txt", 5);
  // ASSERT leaves the test before the optional picture is dereferenced. The streamed message is
  // evaluated only on failure, when the list has a first error.
  ASSERT_TRUE(result.errors.empty()) << result.errors.front().ToString();
  const ArtPicture& pic = *result.picture;
  EXPECT_EQ(pic.id, "heart");
  EXPECT_EQ(pic.Size(), 5);
  EXPECT_EQ(pic.names.size(), kLanguages.size());
  EXPECT_EQ(pic.names.at("pt-BR"), "Coração");
  EXPECT_EQ(pic.names.at("zh"), "爱心");
  ASSERT_EQ(pic.palette.size(), 2u);
  EXPECT_EQ(pic.palette[0].rgb, 0xFFE5ECu);  // the trailing comment is not part of the entry
  EXPECT_FALSE(pic.palette[0].filled);
  EXPECT_TRUE(pic.palette[1].filled);
  // Row-major, top row first: (1, 0) is filled, (0, 0) and (2, 0) are not.
  const std::vector<bool> mask = pic.Mask();
  EXPECT_FALSE(mask[0]);
  EXPECT_TRUE(mask[1]);
  EXPECT_FALSE(mask[2]);
  // The index is y * 5 + x: 5 is the first cell of the second row, and 22 is the single filled
  // cell of the last row.
  EXPECT_TRUE(mask[5 + 0]);
  EXPECT_TRUE(mask[4 * 5 + 2]);
}

TEST(ArtParser, KeyOrderAndBlankLinesDoNotMatter) {
  std::string text = ValidArt();
  // The id moves from the top to below the grid, so the parser has to leave the grid at the blank
  // line and comment and still accept a key.
  text = Replace(text, "id: heart\n", "");
  text += "\n# the id may come last\nid: heart\n";
  const ParseResult result = ParseArt(text, "heart.txt", 5);
  EXPECT_TRUE(result.errors.empty()) << result.errors.front().ToString();
}

struct BadCase {
  const char* label;
  std::string from, to;   // edit applied to the valid file
  int line;               // line the message must point at (0 = whole file)
  const char* message;    // part of the message
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// whole case.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class ArtParserError : public ::testing::TestWithParam<BadCase> {};

TEST_P(ArtParserError, ReportsFileLineAndReason) {
  const BadCase& c = GetParam();
  // The text comes from memory; the path given here has to come back unchanged in the diagnostic.
  const ParseResult result = ParseArt(Replace(ValidArt(), c.from, c.to), "art/5x5/heart.txt", 5);
  EXPECT_FALSE(result.picture.has_value());
  // One mistake must give exactly one error, with no follow-up errors. If the count is wrong and
  // the list is not empty, it has at least two entries, so index 1 exists and shows the surplus
  // one.
  ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors[1].ToString());
  const Diagnostic& d = result.errors.front();
  EXPECT_EQ(d.file, "art/5x5/heart.txt");
  EXPECT_EQ(d.line, c.line) << d.ToString();
  EXPECT_NE(d.message.find(c.message), std::string::npos) << d.ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArtParserError,
    ::testing::Values(
        BadCase{"UnknownChar", "  rrrrr\n  rrrrr\n", "  rrrrr\n  rrzrr\n", 23, "unknown character 'z' in column 3"},
        BadCase{"RowTooShort", "  .rrr.\n", "  .rrr\n", 24, "the row has 4 cells, expected 5"},
        BadCase{"RowTooLong", "  ..r..\n", "  ..r...\n", 25, "the row has 6 cells, expected 5"},
        BadCase{"MissingRow", "  ..r..\n", "", 20, "the grid has 4 rows, expected 5"},
        BadCase{"MissingName", "name.th: หัวใจ\n", "", 0, "missing 'name.th:'"},
        BadCase{"EmptyName", "name.pl: Serce", "name.pl:", 15, "'name.pl' is empty"},
        BadCase{"UnknownLanguage", "name.pl: Serce", "name.pl: Serce\nname.xx: ?", 16, "unknown language 'xx'"},
        BadCase{"DuplicateId", "name.en: Heart", "id: heart2\nname.en: Heart", 3, "'id' is given twice (first on line 2)"},
        BadCase{"MissingId", "id: heart\n", "", 0, "missing 'id:'"},
        BadCase{"IdNotSnakeCase", "id: heart", "id: Red-Heart", 2, "lowercase ascii word or snake_case"},
        BadCase{"UnknownKey", "id: heart", "id: heart\nauthor: me", 3, "unknown key 'author'"},
        BadCase{"BadColour", "E63946", "E6394", 19, "not six hex digits"},
        BadCase{"BadKind", "E63946 filled", "E63946 full", 19, "must be 'filled' or 'empty'"},
        BadCase{"PaletteTwice", "  r E63946 filled\n", "  r E63946 filled\n  r 000000 empty\n", 20,
                "defined twice"},
        BadCase{"LongSymbol", "  r E63946 filled\n", "  r E63946 filled\n  rr 000000 filled\n", 20,
                "must be a single character"},
        BadCase{"NoFilledCell", "r E63946 filled", "r E63946 empty", 20, "no filled cell"},
        BadCase{"MissingGrid", "grid:\n  .r.r.\n  rrrrr\n  rrrrr\n  .rrr.\n  ..r..\n", "", 0,
                "missing 'grid:'"}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.label); });

// The grid's size comes from the set; a picture of another size is refused.
TEST(ArtParser, GridMustMatchSetSize) {
  // The same valid text fails only because the set asks for 10. Just the first error is pinned, at
  // the "grid:" line, so further ones may follow.
  const ParseResult result = ParseArt(ValidArt(), "heart.txt", 10);
  ASSERT_FALSE(result.errors.empty());
  EXPECT_EQ(result.errors.front().line, 20);
  EXPECT_NE(result.errors.front().message.find("expected 10"), std::string::npos);
}

TEST(ArtParser, SetFolderNamesAndIds) {
  // Both numbers must be equal; 0 stands for a name that is no set folder.
  EXPECT_EQ(SetSizeFromName("5x5"), 5);
  EXPECT_EQ(SetSizeFromName("15x15"), 15);
  EXPECT_EQ(SetSizeFromName("10x15"), 0);
  EXPECT_EQ(SetSizeFromName("images"), 0);
  EXPECT_EQ(SetSizeFromName("x"), 0);
  for (const char* ok : {"cat", "ice_cream", "f16", "a_b_c"}) EXPECT_TRUE(IsValidId(ok)) << ok;
  // Refused are an empty id, capitals, hyphens, underscores at an end or doubled, a leading digit
  // and letters outside ASCII.
  for (const char* bad : {"", "Cat", "ice-cream", "_cat", "cat_", "ice__cream", "9lives", "café"}) {
    EXPECT_FALSE(IsValidId(bad)) << bad;
  }
}

}  // namespace
}  // namespace nonogram::content
