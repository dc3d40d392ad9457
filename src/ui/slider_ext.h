// A slider bound to a setting: a getter gives its starting value, a setter
// stores every change, and each change is also reported as text through a
// number format ("{0:F2}" by default: two decimals).
//
// Formats use the composite form "{0}" or "{0:Fn}" / "{0:Nn}" (n decimals,
// 0–9); "{{" and "}}" are literal braces; other text is kept as it is, so
// "{0:F1} s" shows "0.3 s".
#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "engine/ui/slider.h"

namespace nonogram {

class SliderExt : public engine::Cloneable<SliderExt, engine::Slider> {
 public:
  // The text format of a slider that was given none.
  static constexpr const char* kDefaultFormat = "{0:F2}";

  // Reads the setting.
  using Getter = std::function<float()>;
  // Stores the setting.
  using Setter = std::function<void(float)>;

  // Raised after every change with the value as formatted text.
  engine::Event<const std::string&> onValueChangedTxt;
  // The number format of onValueChangedTxt.
  std::string txtFormat = kDefaultFormat;

  // Binds the slider: stores both, replaces the format with a non-empty
  // `mask`, and with a getter moves to the getter's value, which runs the
  // change handling once (even when the slider already stood there).
  void Configure(Getter getter, Setter setter, const std::string& mask = "");
  // The current value as txtFormat shows it.
  std::string FormattedValue() const;

  const Getter& valueGetter() const { return value_getter_; }
  const Setter& valueSetter() const { return value_setter_; }

 protected:
  // The slider's own handling, then the setter with the clamped value, then the text.
  void Set(float input, bool send_callback) override;

 private:
  // The setter and the text event for the current value.
  void AfterChange();

  Getter value_getter_;
  Setter value_setter_;
};

// `value` written by a format of the kind SliderExt uses.
std::string FormatSliderValue(const std::string& format, float value);

}  // namespace nonogram
