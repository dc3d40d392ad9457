// The localisation table's CSV reader. It reads the text one character at a
// time with a single quoting flag, the way the table has always been read:
// a double quote outside a field's quotes switches quoting on wherever it
// stands, two double quotes inside quotes give one, carriage returns are
// dropped everywhere, and commas and line feeds inside quotes are text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nonogram {

// One record of the table: its fields in column order.
using CsvRecord = std::vector<std::string>;

// Calls `on_record` with every record of `text`, in order. The last record
// needs no final line feed: it ends with the text when the text's last
// character is an ordinary character, a comma or a closing quote. A UTF-8
// byte-order mark in front of the text is not part of the first field.
void ReadCsvRecords(std::string_view text, const std::function<void(const CsvRecord&)>& on_record);

// Every record of `text` at once; see ReadCsvRecords.
std::vector<CsvRecord> ParseCsvRecords(std::string_view text);

}  // namespace nonogram
