#include "ui/slider_ext.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace nonogram {

namespace {

// A number with `decimals` decimals, without a minus sign on a rounded zero.
std::string Fixed(float value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
  std::string out = buf;
  if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

// The shortest text that reads back as the same float.
std::string General(float value) {
  char buf[64];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

// The text of one "{0...}" item; `item_format` is what follows the colon (may be empty).
std::string FormatItem(const std::string& item_format, float value) {
  if (item_format.size() >= 1 && (std::toupper(static_cast<unsigned char>(item_format[0])) == 'F' ||
                           std::toupper(static_cast<unsigned char>(item_format[0])) == 'N')) {
    int decimals = 2;
    if (item_format.size() == 2 && std::isdigit(static_cast<unsigned char>(item_format[1]))) decimals = item_format[1] - '0';
    return Fixed(value, decimals);
  }
  return General(value);
}

}  // namespace

std::string FormatSliderValue(const std::string& format, float value) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos) {
        std::string item = format.substr(i + 1, close - i - 1);
        size_t colon = item.find(':');
        if (item.substr(0, colon) == "0") {
          out += FormatItem(colon == std::string::npos ? "" : item.substr(colon + 1), value);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

void SliderExt::Configure(Getter getter, Setter setter, const std::string& mask) {
  value_getter_ = std::move(getter);
  value_setter_ = std::move(setter);
  if (!mask.empty()) txtFormat = mask;
  if (!value_getter_) return;
  const float before = value();
  set_value(value_getter_());
  // A slider already at the stored value raised no change; the text still has to show it.
  if (value() == before) AfterChange();
}

std::string SliderExt::FormattedValue() const { return FormatSliderValue(txtFormat, value()); }

void SliderExt::Set(float input, bool send_callback) {
  const float before = value();
  engine::Slider::Set(input, send_callback);
  if (send_callback && value() != before) AfterChange();
}

void SliderExt::AfterChange() {
  if (value_setter_) value_setter_(value());
  onValueChangedTxt.Invoke(FormattedValue());
}

}  // namespace nonogram
