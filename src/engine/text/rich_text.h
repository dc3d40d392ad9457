// The game's rich-text markup: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>
// (nestable), <b> ... </b> and line breaks. Tag names ignore case, because
// labels may show their text upper-cased after the tags were put in.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// A stretch of text drawn in one colour and weight.
struct RichRun {
  std::string text;
  Color color;             // the tag's colour, or the label's colour when has_color is false
  bool bold = false;
  bool has_color = false;  // inside a colour tag (so the label's colour does not apply)
  bool operator==(const RichRun&) const = default;
};

// One line of text: its runs in reading order (none for an empty line).
struct RichLine {
  std::vector<RichRun> runs;
  bool operator==(const RichLine&) const = default;
};

// Parses markup into lines of runs. Runs outside colour tags take `base_color`;
// `base_bold` is the label's own weight (<b> only adds bold). Anything that is not a
// well-formed known tag stays literal text; a closing tag with nothing open is dropped,
// and tags left open run to the end of the text. Adjacent runs of the same style merge.
std::vector<RichLine> ParseRichText(const std::string& text, Color base_color, bool base_bold = false);

// The same result for a label with rich text off: only line breaks are interpreted.
std::vector<RichLine> ParsePlainText(const std::string& text, Color base_color, bool base_bold = false);

// The text a player reads: tags removed, line breaks kept.
std::string StripRichText(const std::string& text);

}  // namespace engine
