// Fonts for the game's texts. SDL_ttf draws with one font at a time and has
// no fallback, so every writing system the game's languages use gets its own
// face, found once through fontconfig and opened lazily per pixel size.
//
// Sections: faces and script mapping · FontLibrary (lookup, open-font cache,
// coverage).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/math.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// A font family the library uses for one group of scripts.
enum class FontFace {
  Latin,          // Latin, Greek, Cyrillic, Vietnamese (Noto Sans)
  Thai,           // Noto Sans Thai
  Devanagari,     // Noto Sans Devanagari
  CjkSimplified,  // Noto Sans CJK SC: Chinese, and kana/Hangul without a Japanese hint
  CjkJapanese,    // Noto Sans CJK JP: Han and kana when the text is Japanese
};

// Number of FontFace values, for tables indexed by face.
inline constexpr int kFontFaceCount = 5;

// Short English name of a face ("Thai"), for logs and test messages.
const char* FontFaceName(FontFace face);

// The face that draws an ICU script code (UScriptCode) in a text of the given language.
FontFace FaceForScript(int uscript_code, const std::string& lang_hint);

// The face that draws the main script of a language ("th" → Thai, "ja" → CjkJapanese,
// "zh"/"zh-CN" → CjkSimplified, "hi" → Devanagari, anything else → Latin).
FontFace FaceForLanguage(const std::string& lang);

// Where one face lives on disk; a font collection (.ttc) holds several faces, hence the index.
struct FontFile {
  std::string path;  // empty when no font on this machine covers the face
  long index = 0;
  // True when `path` is a real bold face; otherwise bold is synthesised (TTF_STYLE_BOLD).
  bool bold_face = false;
};

// A piece of text that one face draws.
struct ScriptRun {
  size_t begin = 0, end = 0;  // byte offsets into the UTF-8 text
  FontFace face = FontFace::Latin;
  bool operator==(const ScriptRun&) const = default;
};

// Finds, opens and caches the fonts of every face. Owns one TTF_Init/TTF_Quit pair
// (SDL_ttf counts them, so several libraries or other users may coexist). For the
// main thread only, like the rest of the drawing code.
class FontLibrary {
 public:
  // Construction settings.
  struct Options {
    // Most TTF_Font objects kept open at once; the least recently used one is closed first.
    size_t max_open_fonts = 48;
    // Files to use instead of asking fontconfig (tests; a path of "" makes the face missing).
    std::map<FontFace, FontFile> regular_overrides;
  };

  // Starts SDL_ttf; fonts are looked up and opened only when first needed.
  FontLibrary();
  explicit FontLibrary(Options options);
  // Closes every font it opened, then releases its share of SDL_ttf.
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL_ttf could not start or no Latin font exists (nothing can be drawn).
  bool ok();

  // The file that draws `face` (the Latin file when the face is missing on this machine).
  const FontFile& FileFor(FontFace face, bool bold = false);
  // Path of the font file used for `face`; see FileFor.
  std::string FontPathFor(FontFace face, bool bold = false);
  // Path of the font file used for the main script of a language ("th", "ja", "en" ...).
  std::string FontPathForLanguage(const std::string& lang, bool bold = false);
  // True when this machine has a font of its own for the face (not the Latin fallback).
  bool HasFace(FontFace face);
  // Names of the faces that fall back to the Latin font on this machine.
  std::vector<std::string> MissingScripts();

  // The open font for a face at a pixel size (≥ 1), bold applied; nullptr when no font
  // exists. The pointer stays valid until max_open_fonts other fonts have been opened.
  TTF_Font* Get(FontFace face, int size_px, bool bold);
  // Width and height in pixels of one run of text in one font (TTF_SizeUTF8; zero
  // without a font). Remembered per (face, size, bold, text): a label laid out again,
  // and the sizes best fit tries, measure each run once without opening its font.
  Vec2i MeasureRun(FontFace face, int size_px, bool bold, const std::string& text);
  // Number of measurements remembered.
  size_t measured_runs() const { return measured_.size(); }
  // The vertical metrics of a font, remembered like MeasureRun's (`found` false without one).
  struct Metrics {
    bool found = false;
    int ascent = 0, height = 0, line_skip = 0;
  };
  Metrics FontMetrics(FontFace face, int size_px, bool bold);

  // Splits UTF-8 text into runs by script, each with the face that draws it; adjacent
  // runs never share a face. Spaces, digits, punctuation and other characters common
  // to all scripts join the run before them when its font has them, else the first of
  // the language's face, the next script's face or any face that has them (the Thai
  // font has no digits, the Latin one no full-width "！"); combining marks stay with
  // their base.
  std::vector<ScriptRun> SplitByScript(const std::string& utf8, const std::string& lang_hint);

  // True when every visible code point of the text is in the font chosen for its script.
  bool Covers(const std::string& utf8, const std::string& lang_hint);

  // Number of TTF_Font objects open now.
  size_t open_font_count() const { return lru_.size(); }
  // Number of times a font had to be opened (cache misses), for tests and benchmarks.
  size_t fonts_opened() const { return fonts_opened_; }

 private:
  struct Resolved {
    FontFile regular, bold;
    bool missing = false;
  };
  using Key = std::tuple<int /*face*/, int /*size*/, bool /*bold*/>;
  struct Entry {
    Key key;
    TTF_Font* font;
  };

  const Resolved& Resolve(FontFace face);
  TTF_Font* Open(const FontFile& file, FontFace face, int size_px, bool bold);
  // Whether the face's font (at any size) has a glyph for the code point.
  bool Provides(FontFace face, uint32_t code_point);

  Options options_;
  bool ttf_ok_ = false;
  std::optional<Resolved> resolved_[kFontFaceCount];
  std::list<Entry> lru_;  // front = most recently used
  std::map<Key, std::list<Entry>::iterator> index_;
  size_t fonts_opened_ = 0;
  std::unordered_map<std::string, Vec2i> measured_;  // MeasureRun's results by face, size, bold and text
  std::map<Key, Metrics> metrics_;
};

}  // namespace engine
