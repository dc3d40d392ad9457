// The script language: parsing any text, and the dump paths `expect` reads.
#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using nonogram::app::ScriptCommand;
  using nonogram::app::ScriptRunner;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!ScriptRunner::Parse(text, &commands, &error)) {
    // Messages are short and carry no control bytes, whatever the line held.
    if (error.size() > 1000) fuzz::Broken();
    for (unsigned char c : error)
      if (c < 0x20) fuzz::Broken();
    return 0;
  }
  static const std::string dump = R"({"screens":{"top":"Game"},"board":{"lines":[{"complete":true}],"size":[5,5]}})";
  for (const ScriptCommand& c : commands)
    if (c.verb == "expect" && !c.args.empty()) nonogram::app::LookupDumpPath(dump, c.args[0]);
  return 0;
}
