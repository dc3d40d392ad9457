// Messages from the host into the game. The host addresses a scene object by
// the name the game gave it and calls one of its methods by name with one
// text argument. Hosts may produce messages on any thread; the game takes
// them on its main thread between frames, so a receiver never runs in the
// middle of a frame or off the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host {

// One message from the host: receiving object, method and its single argument.
struct HostMessage {
  std::string object_name;
  std::string method;
  std::string argument;
  bool operator==(const HostMessage&) const = default;
};

// The thread-safe queue between the host (any thread) and the game (main thread).
class HostMessageQueue {
 public:
  // Adds a message; safe from any thread. Wakes the game's loop if a waker is set.
  void Post(HostMessage message);
  // Takes every message posted so far, oldest first, leaving the queue empty.
  std::vector<HostMessage> Drain();
  // The number of messages waiting.
  size_t size() const;
  // Sets the function called after each Post, e.g. to wake a main loop that
  // sleeps while nothing moves. It may run on the posting thread.
  void SetWaker(std::function<void()> waker);

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> pending_;
  std::function<void()> waker_;
};

// Delivers drained host messages to the game's receivers by object name.
// Main thread only.
class MessageRouter {
 public:
  // A receiver: the scene object's handler of (method, argument).
  using Receiver = std::function<void(const std::string& method, const std::string& argument)>;

  explicit MessageRouter(HostMessageQueue& queue) : queue_(queue) {}

  // Makes `receiver` the target of messages to `object_name`, replacing an earlier one.
  void Register(const std::string& object_name, Receiver receiver);
  // Stops delivery to `object_name`; later messages to it are dropped as unknown.
  void Unregister(const std::string& object_name);
  // Whether a receiver is registered under the name.
  bool HasReceiver(const std::string& object_name) const;
  // Whether messages wait in the queue (a sleeping loop must wake for them).
  bool HasPending() const { return queue_.size() > 0; }
  // The queue this router drains.
  HostMessageQueue& queue() { return queue_; }

  // Delivers every message queued before the call, in order, and returns how
  // many reached a receiver. Messages posted while delivering wait for the
  // next call; a receiver is looked up when its message is delivered, so one
  // registered by an earlier message of the same batch already receives.
  // Messages to unknown names are dropped and logged once per name.
  size_t DeliverPending();

 private:
  HostMessageQueue& queue_;
  std::map<std::string, std::shared_ptr<Receiver>> receivers_;
  std::set<std::string> reported_unknown_;
};

}  // namespace host
