// The localisation table's CSV reader over any bytes: records and the language row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "localization/csv_reader.h"
#include "localization/localization_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t bytes = 0;
  nonogram::ReadCsvRecords(text, [&bytes](const nonogram::CsvRecord& record) {
    for (const auto& field : record) bytes += field.size();
  });
  // A field never holds more than the input did.
  if (bytes > size) fuzz::Broken();
  nonogram::TableLanguages(text);
  return 0;
}
