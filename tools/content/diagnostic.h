// A problem found in the content, pointing at the file and line a person has to fix.
#pragma once

#include <string>
#include <vector>

namespace nonogram::content {

// One problem in one file; line 0 means the file as a whole.
struct Diagnostic {
  std::string file;
  int line = 0;
  std::string message;

  // "file:line: message" (or "file: message" for the whole file).
  std::string ToString() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    return out + ": " + message;
  }
};

}  // namespace nonogram::content
