// nonogram-content: turns the reviewed pixel-art text into the shipped level images.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/commands.h"
#include "convert/convert_command.h"

namespace {

// Returns the exit code as well as printing, so main can end with a single return wherever the
// arguments do not fit.
int Usage() {
  std::cerr << "usage:\n"
               "  nonogram-content build ART_DIR OUT_DIR    check all pictures, write images and set JSON\n"
               "  nonogram-content check [--json] PATH...   verdict and score per picture (art file or set\n"
               "                                            folder); a set also gets its ship order\n"
               "  nonogram-content names ART_DIR OUT.csv    picture names for the localisation table\n"
               "  nonogram-content convert SRC DST [--json] clue files for the *.png pictures of SRC\n"
               "                                            (--json: one JSON line each, else plain text)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out the program name, so args[0] is the command and a command with two operands has
  // size 3.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  if (command == "build" && args.size() == 3) {
    return nonogram::content::RunBuild(args[1], args[2], std::cout, std::cerr);
  }
  // A lone `check --json` gets through here with an empty path list, which RunCheck answers with
  // exit code 2.
  if (command == "check" && args.size() >= 2) {
    std::vector<std::filesystem::path> paths;
    bool json = false;
    // The flag may stand anywhere among the paths, and repeating it changes nothing; any other
    // word, even a mistyped option, becomes a path.
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--json") json = true;
      else paths.emplace_back(args[i]);
    }
    return nonogram::content::RunCheck(paths, json, std::cout, std::cerr);
  }
  if (command == "names" && args.size() == 3) {
    return nonogram::content::RunNames(args[1], args[2], std::cout, std::cerr);
  }
  // Unlike in check, the flag is accepted only in last place, so a size of four is enough to tell
  // that JSON was asked for.
  if (command == "convert" && (args.size() == 3 || (args.size() == 4 && args[3] == "--json"))) {
    return nonogram::convert::RunConvert(args[1], args[2], args.size() == 4, std::cout, std::cerr);
  }
  return Usage();
}
