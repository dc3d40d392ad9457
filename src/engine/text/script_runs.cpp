// Splitting text by script and checking that the chosen fonts have every glyph.
#include <SDL2/SDL_ttf.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include "engine/text/font_library.h"

namespace engine {

namespace {

// Glyphs are the same at every size; one small size serves all coverage checks.
constexpr int kCoverageSizePx = 16;

bool IsJapanese(const std::string& lang) {
  return lang.size() >= 2 && (lang[0] == 'j' || lang[0] == 'J') && (lang[1] == 'a' || lang[1] == 'A') &&
         (lang.size() == 2 || lang[2] == '-' || lang[2] == '_');
}

struct CodePoint {
  size_t begin, end;
  UChar32 value;
  bool neutral;    // common to several scripts (spaces, digits, punctuation, symbols)
  bool inherited;  // takes the script of the character before (combining marks, joiners)
  FontFace face;
};

std::vector<CodePoint> Decode(const std::string& utf8, const std::string& lang_hint) {
  std::vector<CodePoint> out;
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = static_cast<int32_t>(utf8.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t begin = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) c = 0xFFFD;  // malformed UTF-8 draws as a replacement character
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    CodePoint cp{static_cast<size_t>(begin), static_cast<size_t>(i), c, false, false, FontFace::Latin};
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_UNKNOWN) {
      cp.neutral = true;
    } else if (script == USCRIPT_INHERITED) {
      cp.neutral = cp.inherited = true;
    } else {
      cp.face = FaceForScript(script, lang_hint);
    }
    out.push_back(cp);
  }
  return out;
}

}  // namespace

FontFace FaceForScript(int uscript_code, const std::string& lang_hint) {
  switch (uscript_code) {
    case USCRIPT_THAI: return FontFace::Thai;
    case USCRIPT_DEVANAGARI: return FontFace::Devanagari;
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
      return IsJapanese(lang_hint) ? FontFace::CjkJapanese : FontFace::CjkSimplified;
    default: return FontFace::Latin;
  }
}

bool FontLibrary::Provides(FontFace face, uint32_t code_point) {
  TTF_Font* font = Get(face, kCoverageSizePx, false);
  return font && TTF_GlyphIsProvided32(font, code_point) != 0;
}

std::vector<ScriptRun> FontLibrary::SplitByScript(const std::string& utf8, const std::string& lang_hint) {
  std::vector<CodePoint> cps = Decode(utf8, lang_hint);
  // A neutral character goes to a face that has its glyph: that of the character
  // before it if it can (so "OK!" stays one Latin run), else the language's face, the
  // face of the script after it, and last any face. Full-width punctuation after a
  // Latin word ("OK。") thus goes to the CJK font: the Latin one has no glyph for it.
  const FontFace language = FaceForLanguage(lang_hint);
  const FontFace cjk = IsJapanese(lang_hint) ? FontFace::CjkJapanese : FontFace::CjkSimplified;
  std::vector<FontFace> next(cps.size(), FontFace::Latin);  // face of the next script character
  FontFace following = FontFace::Latin;
  for (size_t k = cps.size(); k-- > 0;) {
    next[k] = following;
    if (!cps[k].neutral) following = cps[k].face;
  }
  // At the start of the text, "before" means the first character with a script of its own.
  FontFace previous = following;
  for (size_t k = 0; k < cps.size(); ++k) {
    CodePoint& cp = cps[k];
    if (!cp.neutral) {
      previous = cp.face;
      continue;
    }
    cp.face = previous;  // combining marks stay with their base, whatever the fonts have
    const auto code = static_cast<uint32_t>(cp.value);
    if (!cp.inherited && !Provides(previous, code)) {
      for (FontFace face : {language, next[k], FontFace::Latin, cjk, FontFace::Thai, FontFace::Devanagari}) {
        if (Provides(face, code)) {
          cp.face = face;
          break;
        }
      }
    }
    previous = cp.face;
  }

  std::vector<ScriptRun> runs;
  for (const CodePoint& cp : cps) {
    if (!runs.empty() && runs.back().face == cp.face) {
      runs.back().end = cp.end;
    } else {
      runs.push_back(ScriptRun{cp.begin, cp.end, cp.face});
    }
  }
  return runs;
}

bool FontLibrary::Covers(const std::string& utf8, const std::string& lang_hint) {
  const std::vector<ScriptRun> runs = SplitByScript(utf8, lang_hint);
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  for (const ScriptRun& run : runs) {
    int32_t i = static_cast<int32_t>(run.begin);
    const int32_t end = static_cast<int32_t>(run.end);
    while (i < end) {
      UChar32 c = 0;
      U8_NEXT(bytes, i, end, c);
      if (c < 0) return false;  // malformed UTF-8 has nothing to draw
      // Line breaks, joiners and other invisible controls need no glyph.
      const int8_t type = u_charType(c);
      if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_LINE_SEPARATOR ||
          type == U_PARAGRAPH_SEPARATOR) {
        continue;
      }
      if (!Provides(run.face, static_cast<uint32_t>(c))) return false;
    }
  }
  return true;
}

}  // namespace engine
