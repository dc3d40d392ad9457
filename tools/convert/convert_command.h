// nonogram-content convert SRC DST [--json]: the conversion run on the command line.
#pragma once

#include <ostream>
#include <string>

namespace nonogram::convert {

// Converts the pictures of `src` into clue files in `dst` (format 2, one JSON
// line per picture, with `json`; else format 1). Lists each picture converted;
// a picture that cannot be read or a file that cannot be written stops the run
// with a message naming it and exit code 1 (files written before it stay).
int RunConvert(const std::string& src, const std::string& dst, bool json, std::ostream& out, std::ostream& err);

}  // namespace nonogram::convert
