/*
 * Runs one folder conversion and turns its result into console text and an exit code: pictures
 * already converted are listed on `out` even when the run failed, and the error then goes to
 * `err`.
 */
#include "convert/convert_command.h"

#include "convert/image_converter.h"

namespace nonogram::convert {

int RunConvert(const std::string& src, const std::string& dst, bool json, std::ostream& out, std::ostream& err) {
  const ConvertResult result = ConvertFolder(src, dst, json ? 2 : 1);
  for (const std::string& name : result.converted) out << name << " -> " << ClueFileName(name) << "\n";
  if (!result.ok) {
    err << "error: " << result.error << "\n"
        << "stopped there; " << result.written.size() << " file(s) written before it are kept\n";
    return 1;
  }
  out << result.converted.size() << " picture(s) converted; summary in " << kSummaryFile << "\n";
  return 0;
}

}  // namespace nonogram::convert
