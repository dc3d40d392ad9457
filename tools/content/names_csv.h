// The picture names as rows of the game's localisation table.
#pragma once

#include <string>
#include <string_view>

#include "content/level_set.h"

namespace nonogram::content {

// One CSV field, quoted (RFC 4180) when it holds a comma, a quote, a line break or edge blanks.
std::string CsvField(std::string_view value);

// A header "key,<languages...>" and one row "pic_<id>,<name per language>" per picture,
// sets smallest first and pictures by id; lines end with "\n".
std::string NamesCsv(const ArtLibrary& library);

}  // namespace nonogram::content
