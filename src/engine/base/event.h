// A multicast event: listeners are called in the order they were added.
// Listeners added or removed while the event is being raised take effect on
// the next Invoke, so a listener may safely remove itself.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  // Adds a listener; the returned id removes it again.
  Id AddListener(Listener fn) {
    auto list = std::make_shared<std::vector<Entry>>(*listeners_);
    list->push_back({++last_id_, std::move(fn)});
    listeners_ = std::move(list);
    return last_id_;
  }
  void RemoveListener(Id id) {
    auto list = std::make_shared<std::vector<Entry>>();
    for (auto& e : *listeners_)
      if (e.id != id) list->push_back(e);
    listeners_ = std::move(list);
  }
  void RemoveAllListeners() { listeners_ = std::make_shared<std::vector<Entry>>(); }
  bool empty() const { return listeners_->empty(); }
  size_t size() const { return listeners_->size(); }

  // Calls every listener present when the call began.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;  // keeps the list alive if a listener edits it
    for (auto& e : *snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    Id id;
    Listener fn;
  };
  std::shared_ptr<std::vector<Entry>> listeners_ = std::make_shared<std::vector<Entry>>();
  Id last_id_ = 0;
};

}  // namespace engine
