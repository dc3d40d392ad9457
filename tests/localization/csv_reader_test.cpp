// The table's CSV reader, character by character: quoting, separators, line
// ends and the end of the text.
#include <gtest/gtest.h>

#include "localization/csv_reader.h"

namespace nonogram {
namespace {

struct CsvCase {
  const char* name;
  std::string text;
  std::vector<CsvRecord> records;
};

class CsvReaderCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, ReadsTheRecords) {
  EXPECT_EQ(ParseCsvRecords(GetParam().text), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvReaderCases,
    ::testing::Values(
        CsvCase{"Plain", "key,en,de\nhello,Hello,Hallo\n", {{"key", "en", "de"}, {"hello", "Hello", "Hallo"}}},
        CsvCase{"NoFinalLineFeed", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"EndsWithComma", "a,b,", {{"a", "b", ""}}},
        CsvCase{"EndsWithClosingQuote", "a,\"b c\"", {{"a", "b c"}}},
        CsvCase{"QuotedComma", "k,\"one, two\",x\n", {{"k", "one, two", "x"}}},
        CsvCase{"DoubledQuotes", "k,\"say \"\"hi\"\"\"\n", {{"k", "say \"hi\""}}},
        CsvCase{"OnlyADoubledQuote", "k,\"\"\"\"\n", {{"k", "\""}}},
        CsvCase{"QuotedLineFeed", "k,\"line 1\nline 2\",z\nn,m\n", {{"k", "line 1\nline 2", "z"}, {"n", "m"}}},
        // Carriage returns are dropped inside quotes too, so CRLF files give "\n" breaks.
        CsvCase{"Crlf", "a,b\r\nc,\"x\r\ny\"\r\n", {{"a", "b"}, {"c", "x\ny"}}},
        CsvCase{"Bom", "\xEF\xBB\xBFkey,en\nk,v\n", {{"key", "en"}, {"k", "v"}}},
        CsvCase{"EmptyCells", ",,\nk,,v\n", {{"", "", ""}, {"k", "", "v"}}},
        CsvCase{"EmptyLineIsOneEmptyField", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"ShortRowsKeepTheirLength", "k,a,b,c\nshort\nx,y\n", {{"k", "a", "b", "c"}, {"short"}, {"x", "y"}}},
        // A quote in the middle of a field switches quoting on there: the comma is text.
        CsvCase{"QuoteInsideAField", "ab\"c,d\"e,f\n", {{"abc,de", "f"}}},
        CsvCase{"EmptyQuotedField", "k,\"\",v\n", {{"k", "", "v"}}},
        CsvCase{"Utf8", "k,Straße,日本語\n", {{"k", "Straße", "日本語"}}},
        CsvCase{"EmptyText", "", {}},
        CsvCase{"OnlyALineFeed", "\n", {{""}}}),
    [](const ::testing::TestParamInfo<CsvCase>& p) { return p.param.name; });

TEST(CsvReader, AnUnclosedQuoteRunsToTheEndOfTheText) {
  // The rest of the text, line feeds included, is one field of the last record.
  EXPECT_EQ(ParseCsvRecords("k,\"open\nmore,text"), (std::vector<CsvRecord>{{"k", "open\nmore,text"}}));
}

}  // namespace
}  // namespace nonogram
