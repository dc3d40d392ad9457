// The level sets as shipped in assets/levels: enough pictures, consistent images, fair puzzles
// (the checker's verdict: one solution, line logic alone), the ship order (released pictures in
// their places, the rest by score), and a name in every language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/images.h"
#include "content/level_set.h"
#include "content/verify.h"

namespace fs = std::filesystem;

namespace nonogram::content {
namespace {

// An environment value that is set but empty counts as unset. The fallback climbs three parents
// from this source file (content, tests, then the root) and adds assets, so moving the file to
// another depth breaks it.
fs::path AssetDir() {
  if (const char* dir = std::getenv("NONOGRAM_ASSETS"); dir && *dir) return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// A file that cannot be opened gives an empty string, which the tests below take as missing.
// Binary mode hands the bytes over unchanged, so line endings are left to ParseCsv.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits RFC 4180 text into records of fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
  // There is always a last record with a last field, so records.back().back() is valid from the
  // first character on, even for empty text.
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one quote character; ++i consumes the second, so
      // "a""b" reads as a"b. Commas and line breaks inside quotes fall to the last branch and stay
      // part of the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') records.back().back() += text[++i];
      else if (c == '"') quoted = false;
      else records.back().back() += c;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().emplace_back();
    } else if (c == '\n') {
      // The new record starts with one empty field, never with none. The carriage return of a CRLF
      // ending is dropped below, so both kinds of line ending give the same records.
      records.emplace_back(1);
    } else if (c != '\r') {
      records.back().back() += c;
    }
  }
  // A final line break has already opened a record for a line that never came: "a,b\n" gives {a,
  // b} and {""}, and the second is removed here. Empty text ends up with no records at all.
  if (records.back().size() == 1 && records.back()[0].empty()) records.pop_back();
  return records;
}

// The name is both the stem of the level file and the folder of the set's art; size is the side of
// the square grid, and minimum the fewest levels the set may have.
struct SetSpec {
  const char* name;
  int size;
  size_t minimum;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct as raw bytes.
void PrintTo(const SetSpec& spec, std::ostream* os) { *os << spec.name; }

class ShippedSet : public ::testing::TestWithParam<SetSpec> {};

TEST_P(ShippedSet, EveryLevelIsAFairPuzzleInShipOrder) {
  const SetSpec spec = GetParam();
  const fs::path levels_dir = AssetDir() / "levels";
  const std::string text = ReadFile(levels_dir / (std::string(spec.name) + ".json"));
  // This must stop the test, since parsing empty text would throw.
  ASSERT_FALSE(text.empty()) << "missing " << (levels_dir / spec.name).string() << ".json";
  const nlohmann::json set = nlohmann::json::parse(text);
  EXPECT_EQ(set.at("size"), spec.size);
  const auto& levels = set.at("levels");
  EXPECT_GE(levels.size(), spec.minimum);

  std::vector<OrderItem> shipped;
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::string name = levels[i].at("name");
    // "12.cat" gives "cat". Without a dot, npos + 1 wraps to 0 and the whole name becomes the id,
    // which the next check then refuses for lacking its number.
    const std::string id = name.substr(name.find('.') + 1);
    SCOPED_TRACE(name);
    EXPECT_EQ(name, std::to_string(i + 1) + "." + id);
    EXPECT_TRUE(IsValidId(id));

    const auto mask = LoadImage(levels_dir / levels[i].at("mask").get<std::string>());
    const auto color = LoadImage(levels_dir / levels[i].at("color").get<std::string>());
    ASSERT_TRUE(mask.has_value());
    ASSERT_TRUE(color.has_value());
    EXPECT_EQ(mask->width, spec.size);
    EXPECT_EQ(mask->height, spec.size);
    EXPECT_EQ(color->width, mask->width);
    EXPECT_EQ(color->height, mask->height);

    // The game reads a cell as filled when the mask's red channel is below one half.
    std::vector<bool> cells;
    for (const Rgba& px : mask->pixels) cells.push_back(px.r < 128);
    const Verdict verdict = VerifyMask(cells, mask->width);
    EXPECT_EQ(verdict.kind, VerdictKind::LineSolvable) << DescribeProblem(verdict);
    // The stored numbers must equal what the checker computes now, up to rounding in the last
    // places, so a change to the scoring fails here until the level files follow.
    EXPECT_DOUBLE_EQ(levels[i].at("effort").get<double>(), verdict.effort);
    EXPECT_DOUBLE_EQ(levels[i].at("score").get<double>(), verdict.difficulty.score);
    shipped.push_back(OrderItem{id, verdict.difficulty.score});
  }

  // Released pictures first, in the order players have them; the others easiest first.
  const ArtLibrary art = LoadArtSet(AssetDir() / "art" / spec.name);
  // Exactly one set has to load, because sets[0] is read next.
  ASSERT_EQ(art.sets.size(), 1u);
  const std::vector<std::string>& released = art.sets[0].released;
  const std::vector<OrderItem> order = ShipOrder(shipped, released);
  for (size_t i = 0; i < shipped.size() && i < order.size(); ++i) {
    EXPECT_EQ(shipped[i].id, order[i].id) << "place " << i + 1;
  }
  // With 3 released pictures, indexes 0 to 3 may break the order of scores, 3 being the first new
  // picture; a drop at index 4 or later fails.
  for (const OutOfPlace& m : FindOutOfPlace(shipped)) {
    // The first new picture may follow a harder released one.
    EXPECT_LE(m.index, released.size()) << m.id << " (" << m.score << ") after " << m.after << " ("
                                        << m.after_score << ") is not a released picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, ShippedSet,
                         ::testing::Values(SetSpec{"5x5", 5, 40}, SetSpec{"10x10", 10, 120},
                                           SetSpec{"15x15", 15, 90}),
                         [](const ::testing::TestParamInfo<SetSpec>& p) {
                           // Test names within a suite must be unique, so two sets of the same
                           // size would clash here.
                           return "Size" + std::to_string(p.param.size);
                         });

TEST(ShippedNames, EveryPictureIsNamedInEveryLanguageAndIdsAreUnique) {
  const std::string csv = ReadFile(AssetDir() / "localization" / "picture_names.csv");
  ASSERT_FALSE(csv.empty()) << "missing localization/picture_names.csv";
  const auto records = ParseCsv(csv);
  ASSERT_FALSE(records.empty());
  std::vector<std::string> header(1, "key");
  header.insert(header.end(), kLanguages.begin(), kLanguages.end());
  // The columns must follow kLanguages exactly, since the loop below uses a column's position to
  // tell its language.
  EXPECT_EQ(records[0], header);

  std::map<std::string, std::vector<std::string>> names;
  // Field 0 exists even on a blank line, because ParseCsv gives each record at least one field. Of
  // two rows with the same key the later one wins.
  for (size_t i = 1; i < records.size(); ++i) names[records[i][0]] = records[i];

  // One set of ids spans all three sizes, so a picture id used in both 5x5 and 10x10 fails too.
  std::set<std::string> ids;
  for (const char* set_name : {"5x5", "10x10", "15x15"}) {
    const std::string text = ReadFile(AssetDir() / "levels" / (std::string(set_name) + ".json"));
    if (text.empty()) continue;  // the set test reports it
    const nlohmann::json set = nlohmann::json::parse(text);
    for (const auto& level : set.at("levels")) {
      const std::string name = level.at("name");
      const std::string id = name.substr(name.find('.') + 1);
      EXPECT_TRUE(ids.insert(id).second) << "id used twice: " << id;
      const auto row = names.find("pic_" + id);
      if (row == names.end()) {
        ADD_FAILURE() << "no names for pic_" << id;
        continue;
      }
      // A short row ends the test here, as the loop below would read past its last field.
      ASSERT_EQ(row->second.size(), header.size()) << "pic_" << id;
      for (size_t lang = 1; lang < header.size(); ++lang) {
        EXPECT_FALSE(row->second[lang].empty()) << "pic_" << id << " has no " << header[lang] << " name";
      }
    }
  }
}

}  // namespace
}  // namespace nonogram::content
