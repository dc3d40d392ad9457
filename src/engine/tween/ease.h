// Easing curves: plain functions from the linear progress of an animation
// (0..1) to the eased progress. Every curve maps 0 to exactly 0 and 1 to
// exactly 1, so an animation that reaches its end lands on its end value.
#pragma once

#include <string_view>

namespace engine {

// The standard Penner curves. Back overshoots by 1.70158; Elastic uses a
// period of 0.3.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress at t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

// The curve's name as written in content ("OutBack"); "Linear" for unknown values.
const char* EaseName(Ease ease);
// Reads a curve's name (case-sensitive, as EaseName writes it); false when unknown.
bool ParseEase(std::string_view name, Ease* out);

}  // namespace engine
