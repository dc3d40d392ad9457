/*
 * Translates host state messages into enumeration values, and values back into names. Both
 * directions read the same table per enumeration, so a name's position in its list must equal the
 * enumerator's number. A message is parsed as JSON and its state is matched by name first, then by
 * number; whatever matches neither ends in a warning and the value 0.
 */
#include "services/platform_states.h"

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/log.h"

namespace nonogram {

namespace {

// Declared without a body, so an enumeration that has no table fails to compile.
template <class E>
struct Names;
template <>
struct Names<TaviAppState> {
  static constexpr const char* type = "TaviAppState";
  static constexpr std::array<const char*, 2> list{"background", "foreground"};
};
template <>
struct Names<TaviSessionState> {
  static constexpr const char* type = "TaviSessionState";
  static constexpr std::array<const char*, 4> list{"started", "merged", "may_stop", "stopped"};
};
template <>
struct Names<RateDialogState> {
  static constexpr const char* type = "RateDialogState";
  static constexpr std::array<const char*, 4> list{"shown", "closed", "rated", "canceled"};
};
template <>
struct Names<CrossPromoState> {
  static constexpr const char* type = "CrossPromoState";
  static constexpr std::array<const char*, 2> list{"shown", "closed"};
};
template <>
struct Names<GdprState> {
  static constexpr const char* type = "GdprState";
  static constexpr std::array<const char*, 4> list{"None", "OnePage", "TwoPages", "Accepted"};
};

// The cast to size_t makes a negative value huge, so one bound check catches values below and
// above the table.
template <class E>
const char* NameOf(E value) {
  const auto i = static_cast<size_t>(value);
  return i < Names<E>::list.size() ? Names<E>::list[i] : "?";
}

// A whole decimal text, such as "2"; none for anything else.
std::optional<long> Decimal(const std::string& text) {
  // At most nine characters keep the number within a 32-bit long, so strtol cannot overflow.
  if (text.empty() || text.size() > 9) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

}  // namespace

const char* StateName(TaviAppState s) { return NameOf(s); }
const char* StateName(TaviSessionState s) { return NameOf(s); }
const char* StateName(RateDialogState s) { return NameOf(s); }
const char* StateName(CrossPromoState s) { return NameOf(s); }
const char* StateName(GdprState s) { return NameOf(s); }

template <class E>
E ParseStateMessage(const std::string& message) {
  const auto& names = Names<E>::list;
  // With exceptions off, malformed text yields a discarded value that is not an object, so it
  // reaches the warning instead of throwing.
  const nlohmann::json doc = nlohmann::json::parse(message, nullptr, false);
  std::optional<long> number;
  if (doc.is_object() && doc.contains("state")) {
    const nlohmann::json& state = doc["state"];
    if (state.is_string()) {
      const std::string name = state.get<std::string>();
      for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(i);
      // Reached when no name matched: "2" read as a TaviSessionState becomes 2 and so gives
      // may_stop.
      number = Decimal(name);
    } else if (state.is_number_integer()) {
      number = state.get<long>();
    }
  }
  // Only the enumeration's own values: a number outside it is no state at all.
  if (number && *number >= 0 && *number < static_cast<long>(names.size())) return static_cast<E>(*number);
  engine::LogWarning("Cant parse: " + message + " to type: " + Names<E>::type);
  return static_cast<E>(0);
}

// The template's body is in this file alone, so other files can link only against the enumerations
// instantiated here.
template TaviAppState ParseStateMessage<TaviAppState>(const std::string&);
template TaviSessionState ParseStateMessage<TaviSessionState>(const std::string&);
template RateDialogState ParseStateMessage<RateDialogState>(const std::string&);
template CrossPromoState ParseStateMessage<CrossPromoState>(const std::string&);
template GdprState ParseStateMessage<GdprState>(const std::string&);

}  // namespace nonogram
