// Lenient number parsing of stored texts, and capitalisation of shown texts.
#include "data/text_parsing.h"

#include <gtest/gtest.h>

#include <string>

namespace nonogram {
namespace {

TEST(TextParsingTest, ParseIntAcceptsOnlyWholeDecimalIntegers) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"0", 0},           {"42", 42},       {"-7", -7},         {"+7", 7},
      {" 12 ", 12},       {"\t3\n", 3},     {"007", 7},         {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      // Everything below is not a number and reads as the default.
      {"", -1},           {"  ", -1},       {"2147483648", -1}, {"-2147483649", -1},
      {"12.5", -1},       {"1e3", -1},      {"12abc", -1},      {"abc", -1},
      {"+-1", -1},        {"++1", -1},      {"+", -1},          {"-", -1},
      {"1 2", -1},        {"0x10", -1},     {"١٢", -1},  // Arabic-Indic digits
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text, -1), c.expected) << '"' << c.text << '"';
}

TEST(TextParsingTest, ParseFloatAcceptsFiniteDecimalNumbers) {
  const struct {
    const char* text;
    float expected;
  } cases[] = {
      {"0.45", 0.45f}, {"-1.5", -1.5f}, {"+2", 2.f},  {".5", 0.5f},   {"5.", 5.f},
      {"1e3", 1000.f}, {" 3.25 ", 3.25f}, {"-0", 0.f},
      {"", 9.f},       {"1,5", 9.f},    {"abc", 9.f}, {"1.2.3", 9.f}, {"nan", 9.f},
      {"inf", 9.f},    {"-Infinity", 9.f}, {"1e99", 9.f}, {"0x1p3", 9.f}, {"+-2", 9.f},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFloat(c.text, 9.f), c.expected) << '"' << c.text << '"';
}

TEST(TextParsingTest, UppercaseFirstCapitalisesOneCharacterOfAnyScript) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"élan", "Élan"},
      {"e\u0301lan", "E\u0301lan"},  // decomposed: the combining accent stays
      {"ñu", "Ñu"},
      {"straße", "Straße"},
      {"ßig", "Ssig"},           // no single capital: title case gives "Ss"
      {"ǆungla", "ǅungla"},      // title case, not the all-capital "Ǆ"
      {"игра", "Игра"},
      {"ήλιος", "Ήλιος"},
      {"ﬁne", "Fine"},           // the ligature splits
      {"already Upper", "Already Upper"},
      {"x", "X"},
      {"1st place", "1st place"},
      {"日本語", "日本語"},
      {"\xff\xfe broken", "\xff\xfe broken"},  // not UTF-8: unchanged
  };
  for (const auto& c : cases) EXPECT_EQ(UppercaseFirst(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace nonogram
