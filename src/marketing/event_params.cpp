/*
 * Stores parameters in a flat vector, so iterating gives insertion order. Set is the only way in
 * and overwrites a key it finds, which keeps keys unique and lets Find and Remove stop at the
 * first match.
 */
#include "marketing/event_params.h"

#include <algorithm>

namespace nonogram {

// A handful of parameters per event: a linear search beats any tree here.
const std::string* EventParams::Find(const std::string& key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

void EventParams::Set(const std::string& key, std::string value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

std::string EventParams::Get(const std::string& key) const {
  const std::string* value = Find(key);
  return value ? *value : std::string();
}

bool EventParams::Remove(const std::string& key) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
  if (it == entries_.end()) return false;
  // The later entries keep their order; a removed key that is set again goes to the end.
  entries_.erase(it);
  return true;
}

}  // namespace nonogram
