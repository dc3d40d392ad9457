// Sections: face names and language mapping · fontconfig lookup · FontLibrary
// (start-up, file lookup, open-font cache).
#include "engine/text/font_library.h"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace engine {

// ---- Face names and language mapping ----

const char* FontFaceName(FontFace face) {
  switch (face) {
    case FontFace::Latin: return "Latin";
    case FontFace::Thai: return "Thai";
    case FontFace::Devanagari: return "Devanagari";
    case FontFace::CjkSimplified: return "Chinese";
    case FontFace::CjkJapanese: return "Japanese";
  }
  return "?";
}

namespace {

// The primary language subtag in lower case: "pt-BR" → "pt", "zh_CN" → "zh".
std::string PrimaryLanguage(const std::string& lang) {
  std::string out;
  for (char ch : lang) {
    if (ch == '-' || ch == '_') break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  return out;
}

}  // namespace

// Only the primary subtag counts, so "zh-TW" becomes "zh" and gets the CjkSimplified face, as
// Korean does. An empty or unlisted language gets Latin.
FontFace FaceForLanguage(const std::string& lang) {
  const std::string primary = PrimaryLanguage(lang);
  if (primary == "th") return FontFace::Thai;
  if (primary == "hi" || primary == "mr" || primary == "ne") return FontFace::Devanagari;
  if (primary == "ja") return FontFace::CjkJapanese;
  if (primary == "zh" || primary == "ko") return FontFace::CjkSimplified;
  return FontFace::Latin;
}

// ---- fontconfig lookup ----

namespace {

// What fontconfig is asked for each face, and a character the answer must contain:
// fontconfig always answers with some font, which for a missing script is one
// without the script's glyphs.
struct FaceQuery {
  const char* lang;
  FcChar32 probe;
};

FaceQuery QueryFor(FontFace face) {
  switch (face) {
    case FontFace::Latin: return {"en", 'A'};
    case FontFace::Thai: return {"th", 0x0E01};           // ก
    case FontFace::Devanagari: return {"hi", 0x0915};     // क
    case FontFace::CjkSimplified: return {"zh-cn", 0x4E2D};  // 中
    case FontFace::CjkJapanese: return {"ja", 0x3042};    // あ
  }
  return {"en", 'A'};
}

struct Match {
  FontFile file;
  std::string family;
  bool covers = false;
};

// Asks fontconfig for an upright sans-serif font in the face's language and copies out its file,
// index and family. `covers` is true only when the font's character set holds the probe, and
// Resolve relies on it rather than on having a match. When nothing matches, the path stays empty.
Match MatchFont(FontFace face, bool bold) {
  const FaceQuery query = QueryFor(face);
  Match result;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return result;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(query.lang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch needs both substitutions done first: they apply the user's configuration and fill
  // in unset properties.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &status);
  FcPatternDestroy(pattern);
  if (!match) return result;

  // These pointers belong to `match` and die with it, so the strings are copied before
  // FcPatternDestroy.
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  FcCharSet* charset = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    result.file.path = reinterpret_cast<const char*>(file);
  }
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.file.index = index;
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family) {
    result.family = reinterpret_cast<const char*>(family);
  }
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  result.file.bold_face = weight >= FC_WEIGHT_BOLD;
  result.covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
                  FcCharSetHasChar(charset, query.probe);
  FcPatternDestroy(match);
  return result;
}

}  // namespace

// ---- FontLibrary ----

FontLibrary::FontLibrary() : FontLibrary(Options{}) {}

FontLibrary::FontLibrary(Options options) : options_(std::move(options)) {
  // With room for two, the font from the previous Get stays open while the next one is opened;
  // with one it would be closed at once.
  options_.max_open_fonts = std::max<size_t>(options_.max_open_fonts, 2);
  ttf_ok_ = TTF_Init() == 0;
  if (!ttf_ok_) LogError(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf still runs, so this comes before TTF_Quit, which is called
  // only to match a successful TTF_Init.
  for (Entry& entry : lru_) TTF_CloseFont(entry.font);
  lru_.clear();
  index_.clear();
  if (ttf_ok_) TTF_Quit();
}

bool FontLibrary::ok() { return ttf_ok_ && !Resolve(FontFace::Latin).regular.path.empty(); }

// Finds a face's regular and bold files once and keeps the answer, failure included. An override
// wins; otherwise the match must cover the script. Another face without a font gets a copy of
// Latin's files marked missing, while Latin itself just keeps an empty path, which ends the
// recursion.
const FontLibrary::Resolved& FontLibrary::Resolve(FontFace face) {
  std::optional<Resolved>& slot = resolved_[static_cast<int>(face)];
  if (slot) return *slot;

  Resolved found;
  auto override_it = options_.regular_overrides.find(face);
  if (override_it != options_.regular_overrides.end()) {
    found.regular = override_it->second;
    // One file serves both weights here; with bold_face false, Open makes bold text by style even
    // if the file is already bold.
    found.regular.bold_face = false;
    found.bold = found.regular;
  } else {
    Match regular = MatchFont(face, false);
    if (regular.covers) {
      found.regular = regular.file;
      found.regular.bold_face = false;
      // A bold file of another family would change the look of bold words: synthesise instead.
      Match bold = MatchFont(face, true);
      // Fontconfig may answer a bold request with a lighter font, so the weight it really found is
      // checked as well.
      if (bold.covers && bold.file.bold_face && bold.family == regular.family) {
        found.bold = bold.file;
      } else {
        found.bold = found.regular;
      }
    }
  }

  if (found.regular.path.empty()) {
    if (face == FontFace::Latin) {
      LogError("no font for Latin text on this machine: text cannot be drawn");
    } else {
      LogWarning(std::string("no font for ") + FontFaceName(face) +
                 " text on this machine; it falls back to the Latin font");
      // A copy, so that setting `missing` does not mark the Latin slot.
      Resolved fallback = Resolve(FontFace::Latin);
      fallback.missing = true;
      slot = fallback;
      return *slot;
    }
  }
  slot = found;
  return *slot;
}

const FontFile& FontLibrary::FileFor(FontFace face, bool bold) {
  const Resolved& resolved = Resolve(face);
  return bold ? resolved.bold : resolved.regular;
}

std::string FontLibrary::FontPathFor(FontFace face, bool bold) { return FileFor(face, bold).path; }

std::string FontLibrary::FontPathForLanguage(const std::string& lang, bool bold) {
  return FontPathFor(FaceForLanguage(lang), bold);
}

bool FontLibrary::HasFace(FontFace face) {
  const Resolved& resolved = Resolve(face);
  // Latin is not marked missing when it has no font, so its empty path has to be tested as well.
  return !resolved.missing && !resolved.regular.path.empty();
}

std::vector<std::string> FontLibrary::MissingScripts() {
  std::vector<std::string> missing;
  for (int i = 0; i < kFontFaceCount; ++i) {
    if (!HasFace(static_cast<FontFace>(i))) missing.emplace_back(FontFaceName(static_cast<FontFace>(i)));
  }
  return missing;
}

// The library owns the returned font, which later calls may push out of the cache and close, so
// callers should ask again rather than keep it. Null means SDL_ttf did not start or no usable font
// was found.
TTF_Font* FontLibrary::Get(FontFace face, int size_px, bool bold) {
  if (!ttf_ok_) return nullptr;
  size_px = std::max(size_px, 1);
  const Resolved& resolved = Resolve(face);
  // A missing face shares the Latin fonts rather than opening the same file twice.
  const FontFace key_face = resolved.missing ? FontFace::Latin : face;
  const Key key{static_cast<int>(key_face), size_px, bold};
  if (auto it = index_.find(key); it != index_.end()) {
    // Moves the node to the front as most recently used; splice keeps the iterators in index_
    // valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->font;
  }
  const FontFile& file = bold ? resolved.bold : resolved.regular;
  if (file.path.empty()) return nullptr;

  TTF_Font* font = Open(file, key_face, size_px, bold);
  if (!font) {
    // An unreadable file counts as a missing face from now on.
    std::optional<Resolved>& slot = resolved_[static_cast<int>(key_face)];
    if (key_face == FontFace::Latin) {
      slot->regular.path.clear();
      slot->bold.path.clear();
      return nullptr;
    }
    // The whole face switches to Latin even if only its bold file failed. The repeated Get goes no
    // deeper, since a Latin failure returns null above.
    Resolved fallback = Resolve(FontFace::Latin);
    fallback.missing = true;
    slot = fallback;
    return Get(FontFace::Latin, size_px, bold);
  }

  // Evicting before inserting keeps the count within the limit: with a limit of 2 and two fonts
  // open, the least recently used closes first. The index entry goes before the node that holds
  // its key.
  while (lru_.size() >= options_.max_open_fonts) {
    index_.erase(lru_.back().key);
    TTF_CloseFont(lru_.back().font);
    lru_.pop_back();
  }
  lru_.push_front(Entry{key, font});
  index_[key] = lru_.begin();
  return font;
}

Vec2i FontLibrary::MeasureRun(FontFace face, int size_px, bool bold, const std::string& text) {
  if (text.empty()) return {};
  std::string key;
  key.reserve(text.size() + 8);
  // The fields before the text have fixed lengths, so different requests cannot build the same
  // key; without the size bytes, 12 px and 24 px runs would collide.
  key.push_back(static_cast<char>(face));
  key.push_back(bold ? 'b' : 'r');
  key.append(reinterpret_cast<const char*>(&size_px), sizeof size_px);
  key.append(text);
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  Vec2i size;
  TTF_Font* font = Get(face, size_px, bold);
  if (!font || TTF_SizeUTF8(font, text.c_str(), &size.x, &size.y) != 0) size = {};
  // Texts a game shows are few; a long run of different ones starts the memory afresh.
  if (measured_.size() >= 8192) measured_.clear();
  measured_.emplace(std::move(key), size);
  return size;
}

FontLibrary::Metrics FontLibrary::FontMetrics(FontFace face, int size_px, bool bold) {
  // Keyed by the face asked for, unlike Get, so a missing face has its own entry with the Latin
  // font's values.
  const Key key{static_cast<int>(face), size_px, bold};
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  Metrics m;
  if (TTF_Font* font = Get(face, size_px, bold)) {
    m = {true, TTF_FontAscent(font), TTF_FontHeight(font), TTF_FontLineSkip(font)};
  }
  if (metrics_.size() >= 1024) metrics_.clear();
  metrics_.emplace(key, m);
  return m;
}

TTF_Font* FontLibrary::Open(const FontFile& file, FontFace face, int size_px, bool bold) {
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size_px, file.index);
  if (!font) {
    LogError("cannot open font " + file.path + ": " + TTF_GetError());
    return nullptr;
  }
  ++fonts_opened_;
  if (bold && !file.bold_face) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // HarfBuzz guesses the script of a run from its text, but these two shape
  // correctly only when told (vowel signs and stacked marks).
  if (face == FontFace::Devanagari) TTF_SetFontScriptName(font, "Deva");
  // `face` is the key face from Get, so a Latin font standing in for a missing script gets no
  // script name.
  if (face == FontFace::Thai) TTF_SetFontScriptName(font, "Thai");
  return font;
}

}  // namespace engine
