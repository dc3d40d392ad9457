// Values that travel across the host bridge: the arguments and results of
// host calls, and the listener objects the game hands to the host so it can
// call back later (the desktop and test hosts' stand-in for a Java object
// that implements one of the host's listener interfaces).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace host {

class HostValue;

// A game object the host calls back, e.g. the exit dialog's answer or an ad's life events.
class HostListener {
 public:
  virtual ~HostListener() = default;
  // The host interface this object implements ("com.velto.sdkproxy.OnExitListener", ...).
  virtual std::string InterfaceName() const = 0;
  // Called by the host with one of the interface's method names and its arguments.
  virtual void OnHostCall(const std::string& method, const std::vector<HostValue>& args) = 0;
};

// A listener made of a function, for game objects that answer a listener
// interface with a lambda instead of implementing it themselves.
class CallbackListener : public HostListener {
 public:
  // What the host's calls are handed to.
  using Callback = std::function<void(const std::string& method, const std::vector<HostValue>& args)>;
  CallbackListener(std::string interface_name, Callback callback)
      : interface_name_(std::move(interface_name)), callback_(std::move(callback)) {}
  std::string InterfaceName() const override { return interface_name_; }
  void OnHostCall(const std::string& method, const std::vector<HostValue>& args) override {
    if (callback_) callback_(method, args);
  }

 private:
  std::string interface_name_;
  Callback callback_;
};

// The kinds of value a host call can carry.
enum class HostValueKind { None, Text, Integer, Number, Boolean, Json, Listener };

// One argument or result of a host call. Built only through the named
// factories, so a string literal can never silently turn into a boolean.
class HostValue {
 public:
  // The empty value: a call without result, or a host that answered nothing.
  HostValue() = default;

  // A plain string.
  static HostValue Text(std::string text);
  // A whole number (the host's int and long).
  static HostValue Integer(int64_t value);
  // A floating-point number.
  static HostValue Number(double value);
  // A boolean.
  static HostValue Boolean(bool value);
  // A string that holds JSON; kept apart from plain text so hosts know to parse it.
  static HostValue Json(std::string json_text);
  // A listener object; a null pointer gives the empty value.
  static HostValue Listener(std::shared_ptr<HostListener> listener);

  // Which kind this value is.
  HostValueKind kind() const;
  // True for the empty value.
  bool is_none() const { return kind() == HostValueKind::None; }

  // Typed reads: the value when it is of a fitting kind, `fallback` otherwise.
  // Text and JSON read as text; integers read as numbers too.
  std::string AsText(const std::string& fallback = "") const;
  int64_t AsInteger(int64_t fallback = 0) const;
  double AsNumber(double fallback = 0) const;
  bool AsBoolean(bool fallback = false) const;
  std::shared_ptr<HostListener> AsListener() const;

  // A short readable form for logs and call recordings: text and JSON as they
  // are, numbers in their shortest exact form, "true"/"false", "<none>" and
  // "<listener INTERFACE>".
  std::string Describe() const;

  // Same kind and same content (listeners compare by identity).
  bool operator==(const HostValue& other) const;

 private:
  struct JsonText {
    std::string text;
    bool operator==(const JsonText&) const = default;
  };
  using Storage = std::variant<std::monostate, std::string, int64_t, double, bool, JsonText,
                               std::shared_ptr<HostListener>>;
  explicit HostValue(Storage storage) : value_(std::move(storage)) {}
  Storage value_;
};

// The readable form of a whole argument list, "(a, b, c)".
std::string DescribeArgs(const std::vector<HostValue>& args);

}  // namespace host
