#include "localization/csv_reader.h"

namespace nonogram {

namespace {

// What the previous character did; it decides whether the text's end closes a record.
enum class Last {
  Nothing,       // no character yet, a line feed, a carriage return or an opening quote
  Ordinary,      // a character that went into the field (inside quotes: anything but a quote)
  Comma,         // a field separator
  ClosingQuote,  // the quote that ended a quoted stretch
};

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

void ReadCsvRecords(std::string_view text, const std::function<void(const CsvRecord&)>& on_record) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

  CsvRecord fields;
  std::string field;
  bool quoted = false;
  Last last = Last::Nothing;
  const auto end_field = [&] {
    fields.push_back(std::move(field));
    field.clear();
  };

  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      last = Last::Nothing;
      continue;
    }
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
          last = Last::Ordinary;
        } else {
          quoted = false;
          last = Last::ClosingQuote;
        }
      } else {
        field += c;
        last = Last::Ordinary;
      }
      continue;
    }
    switch (c) {
      case '"':
        quoted = true;
        last = Last::Nothing;
        break;
      case ',':
        end_field();
        last = Last::Comma;
        break;
      case '\n':
        end_field();
        on_record(fields);
        fields.clear();
        last = Last::Nothing;
        break;
      default:
        field += c;
        last = Last::Ordinary;
        break;
    }
  }
  if (last != Last::Nothing) {
    end_field();
    on_record(fields);
  }
}

std::vector<CsvRecord> ParseCsvRecords(std::string_view text) {
  std::vector<CsvRecord> records;
  ReadCsvRecords(text, [&records](const CsvRecord& record) { records.push_back(record); });
  return records;
}

}  // namespace nonogram
