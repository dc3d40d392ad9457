#include <gtest/gtest.h>

#include "ui/screen_param.h"

namespace nonogram {
namespace {

// The texts are written in popup descriptions and printed in logs, so each
// value must keep its exact text and read back to itself.
TEST(ScreenParamTest, EveryValueKeepsItsTextAndReadsBack) {
  const std::pair<ScreenParam, std::string_view> table[] = {
      {ScreenParam::None, ""},
      {ScreenParam::AddLives, "Add Lives"},
      {ScreenParam::AddHint, "Add Hint"},
      {ScreenParam::CancelHint, "Cancel Hint"},
      {ScreenParam::Restart, "Restart"},
      {ScreenParam::Closing, "Closing"},
      {ScreenParam::NoDelay, "No delay"},
  };
  for (const auto& [param, text] : table) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ScreenParamName(param), text);
    EXPECT_EQ(ParseScreenParam(text), param);
  }
  for (std::string_view unknown : {"restart", "Add Lives ", "AddLives", "No Delay"})
    EXPECT_EQ(ParseScreenParam(unknown), std::nullopt) << unknown;
}

}  // namespace
}  // namespace nonogram
