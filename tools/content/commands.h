// The converter's commands, callable from tests as well as from nonogram-content.
#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

namespace nonogram::content {

// build ART_DIR OUT_DIR: check everything, then write the levels; nothing is written when any
// picture has a problem. Returns the process exit code.
int RunBuild(const std::filesystem::path& art_dir, const std::filesystem::path& out_dir, std::ostream& out,
             std::ostream& err);

// check [--json] PATH...: a verdict and score per picture; a path is an art file (its set size is
// taken from the parent folder's name when it is NxN) or a set folder, which also gets its ship
// order and the pictures out of place in it. Line-solvable pictures pass; one that needs guessing
// is drawn with '?' on the cells line logic leaves undecided, an ambiguous one beside a second
// solution. Exit code 0 when every picture passes, 1 otherwise, 2 for no path.
int RunCheck(const std::vector<std::filesystem::path>& paths, bool json, std::ostream& out, std::ostream& err);

// names ART_DIR OUT.csv: the picture-name translations for the localisation table.
int RunNames(const std::filesystem::path& art_dir, const std::filesystem::path& csv_path, std::ostream& out,
             std::ostream& err);

}  // namespace nonogram::content
