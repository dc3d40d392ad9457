/*
 * Turns a label's string into lines of styled runs in one pass from left to right. Parse holds the
 * style state, a stack of colours and a bold depth, and hands each literal stretch to Builder,
 * which extends the last run or starts another. ReadTag decides whether a '<' begins markup; when
 * it does not, the '<' goes through as text. The two public parsers differ only in whether tags
 * are read, and StripRichText joins the parsed runs back into a string.
 */
#include "engine/text/rich_text.h"

#include <cctype>

namespace engine {

namespace {

// Longest tag body looked at: "color=#RRGGBBAA" with quotes fits easily.
constexpr size_t kMaxTagLength = 32;

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

enum class TagKind { None, BoldOpen, BoldClose, ColorOpen, ColorClose };

struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  size_t length = 0;  // bytes from '<' to '>' inclusive
};

// Reads the tag starting at text[at] == '<'; kind None when it is not a known, well-formed tag.
Tag ReadTag(const std::string& text, size_t at) {
  Tag tag;
  const size_t close = text.find('>', at + 1);
  // Only the bytes between the brackets count, so a body of 32 passes and one of 33 leaves the '<'
  // as text.
  if (close == std::string::npos || close - at - 1 > kMaxTagLength) return tag;
  const std::string body = text.substr(at + 1, close - at - 1);
  const std::string lower = Lower(body);
  tag.length = close - at + 1;
  if (lower == "b") {
    tag.kind = TagKind::BoldOpen;
  } else if (lower == "/b") {
    tag.kind = TagKind::BoldClose;
  } else if (lower == "/color") {
    tag.kind = TagKind::ColorClose;
  } else if (lower.rfind("color=", 0) == 0) {
    std::string value = body.substr(6);
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.size() > 1 && value[0] == '#' && ParseHexRGBA(value.substr(1), &tag.color)) {
      tag.kind = TagKind::ColorOpen;
    }
  }
  return tag;
}

// Collects characters into runs, starting a new run whenever the style changes.
class Builder {
 public:
  void Append(const char* data, size_t size, const Color& color, bool bold, bool has_color) {
    if (lines_.empty()) lines_.emplace_back();
    std::vector<RichRun>& runs = lines_.back().runs;
    // has_color is compared too: a tag may name the base colour itself, yet its run must stay
    // apart because SetBaseColor later recolours the two differently.
    if (runs.empty() || runs.back().color != color || runs.back().bold != bold ||
        runs.back().has_color != has_color) {
      runs.push_back(RichRun{std::string(), color, bold, has_color});
    }
    runs.back().text.append(data, size);
  }
  void NewLine() {
    // A leading break first creates the empty line it ends, so "\n" gives two lines.
    if (lines_.empty()) lines_.emplace_back();
    lines_.emplace_back();
  }
  std::vector<RichLine> Take() { return std::move(lines_); }

 private:
  std::vector<RichLine> lines_;
};

std::vector<RichLine> Parse(const std::string& text, Color base_color, bool base_bold, bool rich) {
  Builder builder;
  std::vector<Color> colors;  // open colour tags, innermost last
  // A depth, not a flag: in "<b><b>x</b>y</b>" the y is still bold.
  int bold_depth = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char ch = text[i];
    if (ch == '\n') {
      builder.NewLine();
      ++i;
      continue;
    }
    if (ch == '\r') {  // "\r\n" from files written on Windows
      ++i;
      continue;
    }
    if (ch == '<' && rich) {
      const Tag tag = ReadTag(text, i);
      if (tag.kind != TagKind::None) {
        switch (tag.kind) {
          case TagKind::BoldOpen: ++bold_depth; break;
          case TagKind::BoldClose: if (bold_depth > 0) --bold_depth; break;
          case TagKind::ColorOpen: colors.push_back(tag.color); break;
          case TagKind::ColorClose: if (!colors.empty()) colors.pop_back(); break;
          case TagKind::None: break;
        }
        i += tag.length;
        continue;
      }
    }
    // Copy up to the next character that may mean something.
    size_t next = i + 1;
    while (next < text.size() && text[next] != '\n' && text[next] != '\r' && !(rich && text[next] == '<')) ++next;
    // The scan began at i + 1, so a '<' that opens no tag is consumed and the loop still advances:
    // "a<c" arrives as "a" and "<c", which Append joins.
    const bool has_color = !colors.empty();
    builder.Append(text.data() + i, next - i, has_color ? colors.back() : base_color, base_bold || bold_depth > 0,
                   has_color);
    i = next;
  }
  return builder.Take();
}

}  // namespace

std::vector<RichLine> ParseRichText(const std::string& text, Color base_color, bool base_bold) {
  return Parse(text, base_color, base_bold, true);
}

std::vector<RichLine> ParsePlainText(const std::string& text, Color base_color, bool base_bold) {
  return Parse(text, base_color, base_bold, false);
}

std::string StripRichText(const std::string& text) {
  std::string out;
  const std::vector<RichLine> lines = ParseRichText(text, Color::White());
  for (size_t i = 0; i < lines.size(); ++i) {
    // Separators go between lines, so "a\n", parsed as two lines, keeps its final break.
    if (i > 0) out += '\n';
    for (const RichRun& run : lines[i].runs) out += run.text;
  }
  return out;
}

}  // namespace engine
