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

// check ART_FILE...: a verdict per file, with the cells line logic cannot decide drawn as '?'.
// The set size is taken from the parent folder's name when it is NxN. Returns the exit code.
int RunCheck(const std::vector<std::filesystem::path>& files, std::ostream& out, std::ostream& err);

// names ART_DIR OUT.csv: the picture-name translations for the localisation table.
int RunNames(const std::filesystem::path& art_dir, const std::filesystem::path& csv_path, std::ostream& out,
             std::ostream& err);

}  // namespace nonogram::content
