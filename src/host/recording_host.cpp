/*
 * Plays the host by recording calls and answering from a script keyed by class and method.
 * CallStatic appends to calls_, and the query methods read that list afterwards. CallListener and
 * InjectMessage work the other way, driving the game as a host would: the first calls a listener
 * kept from a recorded call, the second posts to the bridge's queue.
 */
#include "host/recording_host.h"

#include "host/host_classes.h"

namespace host {

std::string RecordedCall::Describe() const { return host_class + "." + method + DescribeArgs(args); }

HostValue RecordingHost::CallStatic(const std::string& host_class, const std::string& method,
                                    std::vector<HostValue> args) {
  // The arguments are copied, not moved, because the scripted answer still needs them below. The
  // copy also shares ownership of any listener, which keeps it alive for CallListener.
  RecordedCall call{host_class, method, args, {}};
  for (const HostValue& a : args) call.arg_texts.push_back(a.Describe());
  // Recorded before the answer runs, so calls made from inside an answer function come later in
  // the list, and a call with no scripted answer is still counted.
  calls_.push_back(std::move(call));
  auto it = answers_.find({host_class, method});
  if (it == answers_.end()) return HostValue();
  // Copied first: an answer may script a new answer for its own call.
  AnswerFn fn = it->second;
  return fn(args);
}

bool RecordingHost::HasClass(const std::string& host_class) const {
  // Classes count as present unless listed as missing. CallStatic does not consult this list.
  return missing_classes_.count(host_class) == 0;
}

void RecordingHost::Answer(const std::string& host_class, const std::string& method, HostValue value) {
  // Replaces any earlier answer for the same pair. A listener value hands out the same object on
  // each call.
  answers_[{host_class, method}] = [value](const std::vector<HostValue>&) { return value; };
}

void RecordingHost::Answer(const std::string& host_class, const std::string& method, AnswerFn fn) {
  answers_[{host_class, method}] = std::move(fn);
}

void RecordingHost::InjectMessage(const std::string& object_name, const std::string& method,
                                  const std::string& argument) {
  messages().Post({object_name, method, argument});
}

bool RecordingHost::CallListener(const std::string& host_class, const std::string& method,
                                 const std::string& listener_method, const std::vector<HostValue>& listener_args) {
  // The local pointer keeps the listener alive while it runs, whatever happens to the recorded
  // calls meanwhile.
  std::shared_ptr<HostListener> listener = LastListener(host_class, method);
  if (!listener) return false;
  listener->OnHostCall(listener_method, listener_args);
  return true;
}

std::vector<RecordedCall> RecordingHost::CallsTo(const std::string& host_class, const std::string& method) const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls_)
    if (c.host_class == host_class && c.method == method) out.push_back(c);
  return out;
}

size_t RecordingHost::CallCount(const std::string& host_class, const std::string& method) const {
  size_t n = 0;
  for (const RecordedCall& c : calls_)
    if (c.host_class == host_class && c.method == method) ++n;
  return n;
}

// Compares the described texts of the whole list, in order and with equal length. Kinds are not
// told apart: "1" matches both Integer(1) and Text("1").
bool RecordingHost::WasCalledWith(const std::string& host_class, const std::string& method,
                                  const std::vector<std::string>& arg_texts) const {
  for (const RecordedCall& c : calls_)
    if (c.host_class == host_class && c.method == method && c.arg_texts == arg_texts) return true;
  return false;
}

std::shared_ptr<HostListener> RecordingHost::LastListener(const std::string& host_class,
                                                          const std::string& method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    if (it->host_class != host_class || it->method != method) continue;
    for (const HostValue& a : it->args)
      if (auto l = a.AsListener()) return l;
    // Only the latest matching call counts; if it carried no listener, older calls are not
    // searched.
    return nullptr;
  }
  return nullptr;
}

std::string RecordingHost::Transcript() const {
  if (calls_.empty()) return "(no host calls)\n";
  std::string out;
  for (const RecordedCall& c : calls_) out += c.Describe() + "\n";
  return out;
}

size_t RecordingHost::CallCountWithText(const std::string& host_class, const std::string& method, size_t index,
                                        const std::string& text) const {
  // The index starts at zero, and calls with too few arguments are skipped before the read.
  // Numbers read as empty text, so Integer(5) does not match "5".
  size_t n = 0;
  for (const RecordedCall& c : calls_)
    if (c.host_class == host_class && c.method == method && index < c.args.size() && c.args[index].AsText() == text)
      ++n;
  return n;
}

size_t RecordingHost::AnalyticsEventsSent(const std::string& name) const {
  // Index 1 is the event name, after the systems number.
  return CallCountWithText(names::kAnalyticsPlugin, names::kAnalyticsSendEvent, 1, name);
}

}  // namespace host
