// nonogram-content: turns the reviewed pixel-art text into the shipped level images.
#include <iostream>
#include <string>
#include <vector>

#include "content/commands.h"

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  nonogram-content build ART_DIR OUT_DIR    check all pictures, write images and set JSON\n"
               "  nonogram-content check ART_FILE...        verdict per picture, undecided cells as '?'\n"
               "  nonogram-content names ART_DIR OUT.csv    picture names for the localisation table\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string& command = args[0];
  if (command == "build" && args.size() == 3) {
    return nonogram::content::RunBuild(args[1], args[2], std::cout, std::cerr);
  }
  if (command == "check" && args.size() >= 2) {
    return nonogram::content::RunCheck({args.begin() + 1, args.end()}, std::cout, std::cerr);
  }
  if (command == "names" && args.size() == 3) {
    return nonogram::content::RunNames(args[1], args[2], std::cout, std::cerr);
  }
  return Usage();
}
