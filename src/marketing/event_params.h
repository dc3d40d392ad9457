// The parameters of one analytics event: text keys and text values in the
// order they were first added, which is the order the back ends receive.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace nonogram {

// An insertion-ordered map of event parameters (values are always text).
class EventParams {
 public:
  // One parameter.
  using Entry = std::pair<std::string, std::string>;

  // Sets `key` to `value`; a key already present keeps its place.
  void Set(const std::string& key, std::string value);
  // Whether `key` is present.
  bool Contains(const std::string& key) const { return Find(key) != nullptr; }
  // The value of `key`, or "" when it is absent.
  std::string Get(const std::string& key) const;
  // Removes `key`; true when it was present.
  bool Remove(const std::string& key);

  // The parameters in order.
  const std::vector<Entry>& entries() const { return entries_; }
  // Whether there are no parameters.
  bool empty() const { return entries_.empty(); }
  // How many parameters there are.
  size_t size() const { return entries_.size(); }

 private:
  const std::string* Find(const std::string& key) const;
  std::vector<Entry> entries_;
};

}  // namespace nonogram
