/*
 * Stores each bridge value in one variant whose active alternative is its kind. The factories
 * choose the alternative, the typed reads test for it and otherwise return the fallback, and
 * Describe turns it into text for logs and recordings.
 */
#include "host/host_value.h"

#include <charconv>
#include <cmath>

namespace host {

HostValue HostValue::Text(std::string text) { return HostValue(Storage(std::move(text))); }
HostValue HostValue::Integer(int64_t value) { return HostValue(Storage(value)); }
HostValue HostValue::Number(double value) { return HostValue(Storage(value)); }
HostValue HostValue::Boolean(bool value) { return HostValue(Storage(value)); }
HostValue HostValue::Json(std::string json_text) { return HostValue(Storage(JsonText{std::move(json_text)})); }
HostValue HostValue::Listener(std::shared_ptr<HostListener> listener) {
  // A null pointer becomes the empty value, so a value made here with the Listener kind has an
  // object that Describe can dereference.
  if (!listener) return HostValue();
  return HostValue(Storage(std::move(listener)));
}

HostValueKind HostValue::kind() const {
  // The numbers follow the order of the alternatives in Storage, with the empty state at 0.
  // Reordering or inserting an alternative there means renumbering here.
  switch (value_.index()) {
    case 1: return HostValueKind::Text;
    case 2: return HostValueKind::Integer;
    case 3: return HostValueKind::Number;
    case 4: return HostValueKind::Boolean;
    case 5: return HostValueKind::Json;
    case 6: return HostValueKind::Listener;
    default: return HostValueKind::None;
  }
}

std::string HostValue::AsText(const std::string& fallback) const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  if (auto* j = std::get_if<JsonText>(&value_)) return j->text;
  return fallback;
}

// Doubles are not converted: Number(3.0).AsInteger(7) gives 7, whereas Integer(3).AsNumber() gives
// 3.0.
int64_t HostValue::AsInteger(int64_t fallback) const {
  if (auto* i = std::get_if<int64_t>(&value_)) return *i;
  return fallback;
}

double HostValue::AsNumber(double fallback) const {
  if (auto* d = std::get_if<double>(&value_)) return *d;
  if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  return fallback;
}

bool HostValue::AsBoolean(bool fallback) const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  return fallback;
}

std::shared_ptr<HostListener> HostValue::AsListener() const {
  if (auto* l = std::get_if<std::shared_ptr<HostListener>>(&value_)) return *l;
  return nullptr;
}

namespace {
std::string ShortestNumber(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // double, so 0.1 gives "0.1" and 2.0 gives "2". That needs far fewer than 64 characters, so the
  // result code is not checked.
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string HostValue::Describe() const {
  switch (kind()) {
    case HostValueKind::None: return "<none>";
    case HostValueKind::Text: return std::get<std::string>(value_);
    case HostValueKind::Integer: return std::to_string(std::get<int64_t>(value_));
    case HostValueKind::Number: return ShortestNumber(std::get<double>(value_));
    case HostValueKind::Boolean: return std::get<bool>(value_) ? "true" : "false";
    case HostValueKind::Json: return std::get<JsonText>(value_).text;
    case HostValueKind::Listener:
      return "<listener " + std::get<std::shared_ptr<HostListener>>(value_)->InterfaceName() + ">";
  }
  return "<none>";
}

// The variant compares the kind before the content, so Text("1") differs from Json("1") and
// Integer(2) from Number(2.0), although each pair describes alike.
bool HostValue::operator==(const HostValue& other) const { return value_ == other.value_; }

std::string DescribeArgs(const std::vector<HostValue>& args) {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += args[i].Describe();
  }
  return out + ")";
}

}  // namespace host
