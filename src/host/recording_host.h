// A host for tests: it records every call, answers what the test scripted,
// lets the test post host messages and call back the listeners the game
// handed over, and offers the checks tests make on the calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/host_bridge.h"

namespace host {

// One call the game made.
struct RecordedCall {
  std::string host_class;
  std::string method;
  std::vector<HostValue> args;
  // Each argument's readable form (HostValue::Describe), for easy comparison.
  std::vector<std::string> arg_texts;
  // "class.method(a, b)".
  std::string Describe() const;
};

// The recording test host.
class RecordingHost : public HostBridge {
 public:
  // A scripted answer computed from the call's arguments.
  using AnswerFn = std::function<HostValue(const std::vector<HostValue>& args)>;

  // Records the call, then answers what was scripted for (class, method), or none.
  HostValue CallStatic(const std::string& host_class, const std::string& method,
                       std::vector<HostValue> args) override;
  // Every class exists unless the test removed it.
  bool HasClass(const std::string& host_class) const override;

  // ---- Scripting ----
  // Answers (class, method) with `value` from now on; unscripted calls answer none.
  void Answer(const std::string& host_class, const std::string& method, HostValue value);
  // Answers (class, method) with what `fn` computes from each call's arguments.
  void Answer(const std::string& host_class, const std::string& method, AnswerFn fn);
  // Makes the host lack a class, as a phone without that plugin would.
  void RemoveClass(const std::string& host_class) { missing_classes_.insert(host_class); }
  // Posts a message into the game's queue, as the host would from any thread.
  void InjectMessage(const std::string& object_name, const std::string& method, const std::string& argument);
  // Calls `listener_method` on the listener passed to the latest call of
  // (class, method); false when there was no such call or it carried no listener.
  bool CallListener(const std::string& host_class, const std::string& method, const std::string& listener_method,
                    const std::vector<HostValue>& listener_args = {});

  // ---- Checks ----
  // Every call so far, oldest first.
  const std::vector<RecordedCall>& calls() const { return calls_; }
  // The calls of (class, method), oldest first.
  std::vector<RecordedCall> CallsTo(const std::string& host_class, const std::string& method) const;
  // How often (class, method) was called.
  size_t CallCount(const std::string& host_class, const std::string& method) const;
  // How often (class, method) was called with the text `text` as argument `index`.
  size_t CallCountWithText(const std::string& host_class, const std::string& method, size_t index,
                           const std::string& text) const;
  // How often the analytics plugin was handed the event `name`.
  size_t AnalyticsEventsSent(const std::string& name) const;
  // Whether (class, method) was never called.
  bool NeverCalled(const std::string& host_class, const std::string& method) const {
    return CallCount(host_class, method) == 0;
  }
  // Whether some call of (class, method) had exactly these arguments, each
  // given in its readable form ("1", "true", "{\"a\":1}", "<none>", ...).
  bool WasCalledWith(const std::string& host_class, const std::string& method,
                     const std::vector<std::string>& arg_texts) const;
  // The listener passed to the latest call of (class, method), or null.
  std::shared_ptr<HostListener> LastListener(const std::string& host_class, const std::string& method) const;
  // All calls, one per line, for failure messages.
  std::string Transcript() const;
  // Forgets the recorded calls (the scripted answers stay).
  void ClearCalls() { calls_.clear(); }

 private:
  std::vector<RecordedCall> calls_;
  std::map<std::pair<std::string, std::string>, AnswerFn> answers_;
  std::set<std::string> missing_classes_;
};

}  // namespace host
