/*
 * Translates screen parameters to their texts and back through one shared table, so the two
 * directions cannot disagree.
 */
#include "ui/screen_param.h"

#include <array>
#include <utility>

namespace nonogram {

namespace {

// A new enum value needs a row here and a larger count; without a row its name reads as "", the
// same as None.
constexpr std::array<std::pair<ScreenParam, std::string_view>, 7> kNames{{
    {ScreenParam::None, ""},
    {ScreenParam::AddLives, "Add Lives"},
    {ScreenParam::AddHint, "Add Hint"},
    {ScreenParam::CancelHint, "Cancel Hint"},
    {ScreenParam::Restart, "Restart"},
    {ScreenParam::Closing, "Closing"},
    {ScreenParam::NoDelay, "No delay"},
}};

}  // namespace

std::string_view ScreenParamName(ScreenParam param) {
  for (const auto& [value, name] : kNames)
    if (value == param) return name;
  return "";
}

// The match is exact, including case: "Restart" is found, "restart" gives nullopt.
std::optional<ScreenParam> ParseScreenParam(std::string_view name) {
  for (const auto& [value, text] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace nonogram
