// Sections: pieces (rich runs × script runs) · measuring · line breaking ·
// vertical placement · LayoutText / MeasureText / FitTextSize.
#include "engine/text/text_layout.h"

#include <SDL2/SDL_ttf.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/text/rich_text.h"

namespace engine {

namespace {

// ---- Pieces: the parts of one line that share a font and a colour ----

struct Piece {
  size_t begin, end;  // bytes into the line's text
  FontFace face;
  const RichRun* rich;
};

struct SourceLine {
  std::string text;
  std::vector<Piece> pieces;
};

// Script runs are found over the whole line, not per rich run, so that a space
// or digit between two colour tags still joins the script around it.
SourceLine MakeSourceLine(FontLibrary& fonts, const RichLine& line, const std::string& lang_hint) {
  SourceLine out;
  struct Span {
    size_t begin, end;
    const RichRun* run;
  };
  std::vector<Span> spans;
  for (const RichRun& run : line.runs) {
    spans.push_back({out.text.size(), out.text.size() + run.text.size(), &run});
    out.text += run.text;
  }
  const std::vector<ScriptRun> scripts = fonts.SplitByScript(out.text, lang_hint);
  size_t s = 0;
  for (const Span& span : spans) {
    while (s < scripts.size() && scripts[s].end <= span.begin) ++s;
    for (size_t k = s; k < scripts.size() && scripts[k].begin < span.end; ++k) {
      const size_t begin = std::max(span.begin, scripts[k].begin);
      const size_t end = std::min(span.end, scripts[k].end);
      if (begin < end) out.pieces.push_back({begin, end, scripts[k].face, span.run});
    }
  }
  return out;
}

// ---- Measuring ----

// Width of the line's text in [begin, end) as it would be drawn.
float RangeWidth(FontLibrary& fonts, const SourceLine& line, int size_px, size_t begin, size_t end) {
  float width = 0;
  for (const Piece& piece : line.pieces) {
    const size_t b = std::max(begin, piece.begin), e = std::min(end, piece.end);
    if (b >= e) continue;
    width += static_cast<float>(fonts.MeasureRun(piece.face, size_px, piece.rich->bold, line.text.substr(b, e - b)).x);
  }
  return width;
}

// ---- Line breaking ----

// Where the next line may start: positions after each break opportunity, ending with
// the text's length. `character` asks for grapheme clusters instead of line breaks.
std::vector<size_t> Boundaries(const std::string& text, const std::string& lang_hint, bool character) {
  std::vector<size_t> out;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(lang_hint.empty() ? "en" : lang_hint.c_str());
  std::unique_ptr<icu::BreakIterator> it(character ? icu::BreakIterator::createCharacterInstance(locale, status)
                                                   : icu::BreakIterator::createLineInstance(locale, status));
  UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_SUCCESS(status) && it) {
    // On UTF-8 text the iterator's positions are byte offsets.
    it->setText(utext, status);
    if (U_SUCCESS(status)) {
      for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next()) {
        out.push_back(static_cast<size_t>(p));
      }
    }
  }
  utext_close(utext);
  if (out.empty() || out.back() != text.size()) out.push_back(text.size());
  return out;
}

// End of [begin, end) without the spaces a wrapped line leaves behind.
size_t TrimEnd(const std::string& text, size_t begin, size_t end) {
  while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return end;
}

struct Range {
  size_t begin, end;
};

// Greedy filling: each line takes the most break-separated segments that fit; a
// segment wider than the whole width is cut between characters. Segment widths are
// measured once and summed to find the candidate break; only that candidate's line is
// then measured whole (kerning across segments can make it a pixel wider).
std::vector<Range> WrapLine(FontLibrary& fonts, const SourceLine& line, int size_px, float max_width,
                            const std::string& lang_hint) {
  std::vector<Range> out;
  const std::string& text = line.text;
  const std::vector<size_t> breaks = Boundaries(text, lang_hint, false);
  // For segment k = [breaks[k-1], breaks[k]): its width with and without trailing spaces.
  std::vector<float> full(breaks.size()), trimmed(breaks.size());
  for (size_t k = 0; k < breaks.size(); ++k) {
    const size_t begin = k == 0 ? 0 : breaks[k - 1];
    const size_t end_trimmed = TrimEnd(text, begin, breaks[k]);
    trimmed[k] = RangeWidth(fonts, line, size_px, begin, end_trimmed);
    full[k] = end_trimmed == breaks[k] ? trimmed[k] : RangeWidth(fonts, line, size_px, begin, breaks[k]);
  }
  constexpr float kSlack = 0.01f;
  auto fits = [&](size_t begin, size_t end) {
    return RangeWidth(fonts, line, size_px, begin, TrimEnd(text, begin, end)) <= max_width + kSlack;
  };
  std::vector<size_t> characters;  // computed only when a word does not fit alone
  size_t start = 0;
  size_t first = 0;  // index of the first segment of the current line
  while (start < text.size()) {
    while (first < breaks.size() && breaks[first] <= start) ++first;
    if (first == breaks.size()) break;
    size_t last = first;  // last segment that (by the estimate) still fits
    float sum = 0;
    bool any = false;
    for (size_t k = first; k < breaks.size(); ++k) {
      // A cut word's remainder starts inside segment `first`: measure it from `start`.
      const float seg_trimmed = k == first ? RangeWidth(fonts, line, size_px, start, TrimEnd(text, start, breaks[k]))
                                           : trimmed[k];
      const float seg_full = k == first ? RangeWidth(fonts, line, size_px, start, breaks[k]) : full[k];
      if (sum + seg_trimmed > max_width + kSlack) break;
      last = k;
      any = true;
      sum += seg_full;
    }
    size_t best = start;
    if (any) {
      while (last > first && !fits(start, breaks[last])) --last;
      if (fits(start, breaks[last])) best = breaks[last];
    }
    if (best == start) {
      if (characters.empty()) characters = Boundaries(text, lang_hint, true);
      const size_t limit = breaks[first];
      for (size_t c : characters) {
        if (c <= start) continue;
        if (c > limit) break;
        if (best != start && !fits(start, c)) break;
        best = c;  // at least one character per line, even if it is wider than the line
      }
    }
    out.push_back({start, TrimEnd(text, start, best)});
    start = best;
  }
  if (out.empty()) out.push_back({0, 0});
  return out;
}

// Makes the runs of one output line from the pieces inside [range.begin, range.end).
LayoutLine BuildLine(FontLibrary& fonts, const SourceLine& line, Range range, int size_px, float* max_ascent,
                     float* max_below) {
  LayoutLine out;
  for (const Piece& piece : line.pieces) {
    const size_t b = std::max(range.begin, piece.begin), e = std::min(range.end, piece.end);
    if (b >= e) continue;
    const FontLibrary::Metrics metrics = fonts.FontMetrics(piece.face, size_px, piece.rich->bold);
    PlacedRun run;
    run.text = line.text.substr(b, e - b);
    run.face = piece.face;
    run.size_px = size_px;
    run.bold = piece.rich->bold;
    run.color = piece.rich->color;
    run.has_color = piece.rich->has_color;
    run.tag_color = piece.rich->color;
    const Vec2i extent = fonts.MeasureRun(piece.face, size_px, piece.rich->bold, run.text);
    run.x = out.width;
    run.width = static_cast<float>(extent.x);
    run.height = static_cast<float>(extent.y);
    // Until the line's baseline is known, `top` holds the run's ascent.
    run.top = metrics.found ? static_cast<float>(metrics.ascent) : 0.f;
    *max_ascent = std::max(*max_ascent, run.top);
    *max_below = std::max(*max_below, run.height - run.top);
    out.width += run.width;
    out.runs.push_back(std::move(run));
  }
  return out;
}

}  // namespace

// ---- Public entry points ----

TextLayout LayoutText(FontLibrary& fonts, const std::string& text, const TextStyle& style, float max_width_px) {
  TextLayout layout;
  layout.size_px = std::max(1, static_cast<int>(std::lround(style.size_px)));
  const int size_px = layout.size_px;

  // Every line's baseline follows the Latin face's metrics, whatever scripts it holds,
  // so that mixed-script lines share one baseline and line pitch.
  const FontLibrary::Metrics latin = fonts.FontMetrics(FontFace::Latin, size_px, false);
  const float latin_ascent = latin.found ? static_cast<float>(latin.ascent) : size_px * 0.8f;
  const float latin_height = latin.found ? static_cast<float>(latin.height) : size_px * 1.2f;
  const float latin_skip = latin.found ? static_cast<float>(latin.line_skip) : latin_height;
  layout.line_height = latin_skip * style.line_spacing;

  const std::vector<RichLine> rich = style.rich ? ParseRichText(text, style.color, style.bold)
                                                : ParsePlainText(text, style.color, style.bold);
  const bool wrap = style.wrap && std::isfinite(max_width_px);
  struct Pending {
    LayoutLine line;
    float ascent, below;
  };
  std::vector<Pending> pending;
  for (const RichLine& rich_line : rich) {
    const SourceLine source = MakeSourceLine(fonts, rich_line, style.lang_hint);
    const std::vector<Range> ranges = wrap ? WrapLine(fonts, source, size_px, std::max(max_width_px, 0.f),
                                                      style.lang_hint)
                                           : std::vector<Range>{{0, source.text.size()}};
    for (const Range& range : ranges) {
      Pending p{{}, latin_ascent, latin_height - latin_ascent};
      p.line = BuildLine(fonts, source, range, size_px, &p.ascent, &p.below);
      pending.push_back(std::move(p));
    }
  }
  if (pending.empty()) return layout;

  // Lines are placed with the first baseline at 0, then the block is moved down so
  // that the tallest run of any line starts at the top (no ascender is cut).
  float top = 0, bottom = 0;
  for (size_t i = 0; i < pending.size(); ++i) {
    const float baseline = static_cast<float>(i) * layout.line_height;
    top = std::min(top, baseline - pending[i].ascent);
    bottom = std::max(bottom, baseline + pending[i].below);
  }
  for (size_t i = 0; i < pending.size(); ++i) {
    LayoutLine& line = pending[i].line;
    line.baseline = static_cast<float>(i) * layout.line_height - top;
    line.top = line.baseline - latin_ascent;
    for (PlacedRun& run : line.runs) run.top = line.baseline - run.top;
    layout.size.x = std::max(layout.size.x, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.size.y = bottom - top;
  layout.ascent = layout.lines.front().baseline;
  SetBaseColor(layout, style.color);
  return layout;
}

void SetBaseColor(TextLayout& layout, const Color& color) {
  for (LayoutLine& line : layout.lines) {
    for (PlacedRun& run : line.runs) {
      run.color = run.has_color ? run.tag_color.WithAlpha(std::min(run.tag_color.a, color.a)) : color;
    }
  }
}

Vec2 MeasureText(FontLibrary& fonts, const std::string& text, const TextStyle& style, float max_width_px) {
  return LayoutText(fonts, text, style, max_width_px).size;
}

float FitTextSize(FontLibrary& fonts, const std::string& text, const TextStyle& style, Vec2 box_px, float min_px,
                  float max_px) {
  int lo = std::max(1, static_cast<int>(std::ceil(min_px)));
  int hi = static_cast<int>(std::floor(max_px));
  if (hi < lo) return min_px;
  TextStyle trial = style;
  auto fits = [&](int size) {
    trial.size_px = static_cast<float>(size);
    const Vec2 size_of = MeasureText(fonts, text, trial, style.wrap ? box_px.x : std::numeric_limits<float>::infinity());
    return size_of.x <= box_px.x + 0.01f && size_of.y <= box_px.y + 0.01f;
  };
  if (fits(hi)) return static_cast<float>(hi);
  if (!fits(lo)) return static_cast<float>(lo);
  // Invariant: lo fits, hi does not.
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return static_cast<float>(lo);
}

}  // namespace engine
