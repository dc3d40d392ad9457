// The preference store: load any file, save it, load it again. A file the
// store wrote must read back to exactly what was saved.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include "engine/storage/preference_store.h"
#include "fuzz_support.h"

namespace {

using Value = std::variant<int32_t, float, std::string>;

std::map<std::string, Value> Snapshot(const engine::PreferenceStore& store) {
  std::map<std::string, Value> out;
  for (const std::string& key : store.Keys()) {
    // Each key has one type; the typed reads with odd fallbacks tell which.
    if (store.GetString(key, "\x01") != "\x01" || store.GetString(key, "\x02") != "\x02") out[key] = store.GetString(key);
    else if (store.GetInt(key, 17) != 17 || store.GetInt(key, 18) != 18) out[key] = store.GetInt(key);
    else out[key] = store.GetFloat(key);
  }
  return out;
}

bool Same(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return (std::isnan(*fa) && std::isnan(fb)) || std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

// Makes the store write even though no value changed.
void ForceSave(engine::PreferenceStore& store) {
  store.SetInt("\x01fuzz-touch", 0);
  store.DeleteKey("\x01fuzz-touch");
  if (!store.Save()) fuzz::Broken();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ClearScratch();
  const std::string path = fuzz::WriteScratch("prefs.json", data, size);
  auto fixed_clock = [] { return 1700000000.0; };

  engine::PreferenceStore first(path, fixed_clock);
  const auto loaded = Snapshot(first);
  ForceSave(first);
  engine::PreferenceStore second(path, fixed_clock);
  const auto reloaded = Snapshot(second);
  // Invalid UTF-8 is saved as U+FFFD, so two odd keys may become one; never more keys.
  if (reloaded.size() > loaded.size()) fuzz::Broken();
  // What the store wrote itself must come back exactly.
  ForceSave(second);
  const auto again = Snapshot(engine::PreferenceStore(path, fixed_clock));
  if (again.size() != reloaded.size()) fuzz::Broken();
  for (const auto& [key, value] : reloaded) {
    auto it = again.find(key);
    if (it == again.end() || !Same(value, it->second)) fuzz::Broken();
  }
  return 0;
}
