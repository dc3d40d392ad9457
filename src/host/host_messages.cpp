/*
 * Carries host messages from any posting thread to receivers found by name. Post appends under the
 * mutex, while DeliverPending drains the whole batch first and calls receivers with no lock held,
 * so a receiver may post again without deadlock. Only the queue is locked; the router's map and
 * set rely on staying on one thread.
 */
#include "host/host_messages.h"

#include "engine/base/log.h"

namespace host {

void HostMessageQueue::Post(HostMessage message) {
  std::function<void()> waker;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(message));
    // Copied under the lock because SetWaker may replace it from another thread. A replaced waker
    // can therefore still run once after SetWaker returns.
    waker = waker_;
  }
  // Called outside the lock so a waker may itself look at the queue.
  if (waker) waker();
}

std::vector<HostMessage> HostMessageQueue::Drain() {
  std::lock_guard lock(mutex_);
  std::vector<HostMessage> out;
  out.swap(pending_);
  return out;
}

size_t HostMessageQueue::size() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void HostMessageQueue::SetWaker(std::function<void()> waker) {
  std::lock_guard lock(mutex_);
  waker_ = std::move(waker);
}

void MessageRouter::Register(const std::string& object_name, Receiver receiver) {
  receivers_[object_name] = std::make_shared<Receiver>(std::move(receiver));
}

void MessageRouter::Unregister(const std::string& object_name) { receivers_.erase(object_name); }

bool MessageRouter::HasReceiver(const std::string& object_name) const {
  return receivers_.count(object_name) > 0;
}

size_t MessageRouter::DeliverPending() {
  size_t delivered = 0;
  for (const HostMessage& m : queue_.Drain()) {
    auto it = receivers_.find(m.object_name);
    if (it == receivers_.end()) {
      // A name stays in this set even after Register, so later drops for it are silent.
      if (reported_unknown_.insert(m.object_name).second)
        engine::LogWarning("Host message to unknown object \"" + m.object_name + "\" (method " + m.method +
                           ") dropped");
      continue;
    }
    // Hold the receiver: it may unregister or replace itself while it runs.
    std::shared_ptr<Receiver> receiver = it->second;
    (*receiver)(m.method, m.argument);
    ++delivered;
  }
  return delivered;
}

}  // namespace host
