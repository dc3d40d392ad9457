// Readable names for the cases of parameterised tests, so that a run and
// ctest list "Table/CsvReaderCases.ReadsTheRecords/NoFinalLineFeed" instead
// of an index and the case's raw bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace test_names {

// A test name from any text: letters and digits kept, every other run of
// characters one underscore (none at the ends); "Empty" for nothing left.
inline std::string FromText(std::string_view text) {
  std::string out;
  bool gap = false;
  for (unsigned char c : text) {
    if (std::isalnum(c)) {
      if (gap && !out.empty()) out += '_';
      out += static_cast<char>(c);
      gap = false;
    } else {
      gap = true;
    }
  }
  return out.empty() ? "Empty" : out;
}

// Names each case after its `name` field, or a text or number parameter after its value.
struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    if constexpr (requires { info.param.name; })
      return FromText(info.param.name);
    else if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(info.param);
    else
      return FromText(info.param);
  }
};

}  // namespace test_names
