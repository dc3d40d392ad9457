/*
 * Picks a table column for a device code by trying four rules from strict to loose. Code and
 * headers are lowercased once up front; each rule then scans the columns from index 1, and the
 * next one runs only if those before it found nothing.
 */
#include "localization/locale_matching.h"

#include <algorithm>
#include <cctype>

namespace nonogram {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative char values, which the bytes of UTF-8
  // text can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

int FindSuitableLocale(std::string_view code, const std::vector<std::string>& headers) {
  const std::string lower_code = Lower(code);
  std::vector<std::string> lower(headers.size());
  for (size_t i = 1; i < headers.size(); ++i) lower[i] = Lower(headers[i]);

  const auto first = [&](auto&& matches) -> int {
    for (size_t i = 1; i < lower.size(); ++i)
      if (matches(lower[i])) return static_cast<int>(i);
    return -1;
  };

  const std::string fallback = Lower(kFallbackLocale);
  const std::string two_letters = lower_code.substr(0, 2);
  const std::string fallback_prefix = fallback.substr(0, std::min<size_t>(lower_code.size(), 2));

  // An empty code is contained in any header, so it takes column 1 if there is one.
  int found = first([&](const std::string& h) { return Contains(h, lower_code) || Contains(lower_code, h); });
  if (found < 0) found = first([&](const std::string& h) { return StartsWith(Trimmed(h), two_letters); });
  if (found < 0) found = first([&](const std::string& h) { return Contains(h, fallback); });
  // Catches English headers spelled otherwise: for "sv_SE" a column "en_US" does not contain
  // "en-ca" but starts with "en".
  if (found < 0) found = first([&](const std::string& h) { return StartsWith(Trimmed(h), fallback_prefix); });
  return found;
}

}  // namespace nonogram
