// The states the host's lifecycle, rate-dialog, cross-promotion and consent
// plugins report, and the reading of their {"state": name} messages.
#pragma once

#include <string>

namespace nonogram {

enum class TaviAppState { background = 0, foreground = 1 };
enum class TaviSessionState { started = 0, merged = 1, may_stop = 2, stopped = 3 };
enum class RateDialogState { shown = 0, closed = 1, rated = 2, canceled = 3 };
enum class CrossPromoState { shown = 0, closed = 1 };
enum class GdprState { None = 0, OnePage = 1, TwoPages = 2, Accepted = 3 };

// Each state's name as the host writes it ("may_stop", "Accepted").
const char* StateName(TaviAppState s);
const char* StateName(TaviSessionState s);
const char* StateName(RateDialogState s);
const char* StateName(CrossPromoState s);
const char* StateName(GdprState s);

// The member "state" of a JSON message, read as a value of E: its exact,
// case-sensitive name or its number (a JSON number or a decimal text). Any
// other message logs "Cant parse: <message> to type: <type>" and gives the
// value 0.
template <class E>
E ParseStateMessage(const std::string& message);

}  // namespace nonogram
