// The easing curves against values computed independently in double
// precision from the published formulas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// Checks the easing curves through one table that both tests walk. Each row ties an Ease to its
// name and three expected samples. The first test feeds the curve to Evaluate and compares the
// results, then checks the ends and inputs beyond them. The second turns the curve into its name
// and back. A curve without a row is checked by neither test.
struct EaseCase {
  Ease ease;
  // Must match the text of EaseName exactly, since the round trip compares it and then parses it.
  const char* name;
  // Same order as ts in the curve test, which pairs the two by index. For InQuad, 0.25 squared
  // gives 0.0625.
  float at[3];  // at t = 0.25, 0.5, 0.75
};

const std::vector<EaseCase>& Cases() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for both tests.
  static const std::vector<EaseCase> cases = {
      {Ease::Linear, "Linear", {0.250000f, 0.500000f, 0.750000f}},
      {Ease::InSine, "InSine", {0.076120f, 0.292893f, 0.617317f}},
      {Ease::OutSine, "OutSine", {0.382683f, 0.707107f, 0.923880f}},
      {Ease::InOutSine, "InOutSine", {0.146447f, 0.500000f, 0.853553f}},
      {Ease::InQuad, "InQuad", {0.062500f, 0.250000f, 0.562500f}},
      {Ease::OutQuad, "OutQuad", {0.437500f, 0.750000f, 0.937500f}},
      {Ease::InOutQuad, "InOutQuad", {0.125000f, 0.500000f, 0.875000f}},
      {Ease::InCubic, "InCubic", {0.015625f, 0.125000f, 0.421875f}},
      {Ease::OutCubic, "OutCubic", {0.578125f, 0.875000f, 0.984375f}},
      {Ease::InOutCubic, "InOutCubic", {0.062500f, 0.500000f, 0.937500f}},
      {Ease::InQuart, "InQuart", {0.003906f, 0.062500f, 0.316406f}},
      {Ease::OutQuart, "OutQuart", {0.683594f, 0.937500f, 0.996094f}},
      {Ease::InOutQuart, "InOutQuart", {0.031250f, 0.500000f, 0.968750f}},
      {Ease::InQuint, "InQuint", {0.000977f, 0.031250f, 0.237305f}},
      {Ease::OutQuint, "OutQuint", {0.762695f, 0.968750f, 0.999023f}},
      {Ease::InOutQuint, "InOutQuint", {0.015625f, 0.500000f, 0.984375f}},
      {Ease::InExpo, "InExpo", {0.005524f, 0.031250f, 0.176777f}},
      {Ease::OutExpo, "OutExpo", {0.823223f, 0.968750f, 0.994476f}},
      {Ease::InOutExpo, "InOutExpo", {0.015625f, 0.500000f, 0.984375f}},
      {Ease::InCirc, "InCirc", {0.031754f, 0.133975f, 0.338562f}},
      {Ease::OutCirc, "OutCirc", {0.661438f, 0.866025f, 0.968246f}},
      {Ease::InOutCirc, "InOutCirc", {0.066987f, 0.500000f, 0.933013f}},
      {Ease::InBack, "InBack", {-0.064137f, -0.087698f, 0.182590f}},
      {Ease::OutBack, "OutBack", {0.817410f, 1.087697f, 1.064137f}},
      {Ease::InOutBack, "InOutBack", {-0.099682f, 0.500000f, 1.099682f}},
      {Ease::InElastic, "InElastic", {-0.005524f, -0.015625f, 0.088388f}},
      {Ease::OutElastic, "OutElastic", {0.911612f, 1.015625f, 1.005524f}},
      {Ease::InOutElastic, "InOutElastic", {0.011969f, 0.500000f, 0.988031f}},
      {Ease::InBounce, "InBounce", {0.027344f, 0.234375f, 0.527344f}},
      {Ease::OutBounce, "OutBounce", {0.472656f, 0.765625f, 0.972656f}},
      {Ease::InOutBounce, "InOutBounce", {0.117188f, 0.500000f, 0.882812f}},
  };
  return cases;
}

TEST(EaseTest, EveryCurveMatchesItsFormulaAndPinsBothEnds) {
  for (const EaseCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const float ts[3] = {0.25f, 0.5f, 0.75f};
    // The table is rounded to six decimals, so the comparison needs a tolerance: InQuart at 0.25
    // is 0.00390625 but is listed as 0.003906.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Evaluate(c.ease, ts[i]), c.at[i], 2e-5f) << "t=" << ts[i];
    // Exact ends: a finished tween must land on its end value, even for the
    // curves whose formula only comes near 0 or 1.
    EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
    // Time outside 0 to 1 is held at the nearer end, also for the Back and Elastic curves, whose
    // values leave that range midway.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f);
  }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (const EaseCase& c : Cases()) {
    EXPECT_STREQ(EaseName(c.ease), c.name);
    Ease parsed = Ease::Linear;
    // Stops the test on failure, because parsed would not hold a result worth comparing.
    ASSERT_TRUE(ParseEase(c.name, &parsed)) << c.name;
    EXPECT_EQ(parsed, c.ease);
  }
  Ease e = Ease::OutQuad;
  // Differs from the accepted "OutBack" only in case, so matching is case-sensitive.
  EXPECT_FALSE(ParseEase("outback", &e));
  EXPECT_FALSE(ParseEase("", &e));
  // A refused name leaves the caller's value untouched, so a preset default survives a failed
  // parse.
  EXPECT_EQ(e, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
