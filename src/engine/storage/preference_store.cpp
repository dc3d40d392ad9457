// Sections: file format (encode/decode) · loading and setting aside · values · saving.
#include "engine/storage/preference_store.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/time/clock.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "nonogram-preferences";
// Decode accepts exactly this number. Raising it without also teaching Decode the older layout
// makes existing files count as damaged: they are moved aside and the player starts with defaults.
constexpr int kVersion = 1;
// The same type as PreferenceStore::Value.
using ValueMap = std::map<std::string, std::variant<int32_t, float, std::string>>;

// ---- file format -------------------------------------------------------------

json FloatToJson(float f) {
  // JSON has no such numbers and the library would write null, which FloatFromJson refuses; a
  // single NaN would then make the whole file count as damaged at the next start.
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Widening is exact, so the cast back on loading gives the same float: 0.1f is written as
  // 0.10000000149011612 and returns as 0.1f.
  return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float* out) {
  // Whole numbers pass too, so 3 in the float section loads as 3.0f, while 1e39 is beyond a float
  // and is refused.
  if (j.is_number()) {
    const double d = j.get<double>();
    // A finite number too large for a float is not something we wrote.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") *out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") *out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") *out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

std::string Encode(const ValueMap& values) {
  // Made as objects, not left as null, because Decode rejects a section that is present but not an
  // object; an empty section is written as {}.
  json ints = json::object(), floats = json::object(), texts = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) ints[key] = *i;
    else if (const auto* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
    else texts[key] = std::get<std::string>(value);
  }
  json doc = {{"format", kFormat}, {"version", kVersion}, {"int", ints}, {"float", floats}, {"text", texts}};
  // Replacing invalid UTF-8 keeps a save from failing over one odd text.
  return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Fills `out` from the file's text; false with `why` when the text is not a
// whole, well-typed file of ours (garbage, truncated, wrong types).
bool Decode(const std::string& text, ValueMap* out, std::string* why) {
  // With exceptions off, a parse error comes back as a discarded value. The returns below use the
  // comma operator: they set `why`, then yield false.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return *why = "not valid JSON (garbage or truncated)", false;
  if (!doc.is_object()) return *why = "not a JSON object", false;
  // value() would throw on a "format" of another type: check the type first.
  if (!doc.contains("format") || !doc["format"].is_string() || doc["format"].get<std::string>() != kFormat)
    return *why = "unknown format", false;
  if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<int64_t>() != kVersion)
    return *why = "unknown version", false;
  // Filled separately and moved to `out` only at the end, so a bad entry halfway leaves `out` as
  // it was.
  ValueMap values;
  for (const char* section : {"int", "float", "text"}) {
    // A section may be absent. A key found in two sections keeps the later one's value, so text
    // wins over float and float over int.
    if (!doc.contains(section)) continue;
    const json& obj = doc[section];
    if (!obj.is_object()) return *why = std::string("section '") + section + "' is not an object", false;
    for (const auto& [key, v] : obj.items()) {
      const std::string bad = std::string("key '") + key + "' in '" + section + "' has the wrong type";
      if (section[0] == 'i') {
        if (!v.is_number_integer()) return *why = bad, false;
        // The parser stores non-negative integers as unsigned, and these are compared unsigned:
        // 18446744073709551615 read as int64_t would become -1 and seem to fit. 2147483647 passes,
        // 2147483648 does not.
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                              : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) return *why = bad, false;
        values[key] = static_cast<int32_t>(v.get<int64_t>());
      } else if (section[0] == 'f') {
        float f = 0;
        if (!FloatFromJson(v, &f)) return *why = bad, false;
        values[key] = f;
      } else {
        if (!v.is_string()) return *why = bad, false;
        values[key] = v.get<std::string>();
      }
    }
  }
  *out = std::move(values);
  return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path, UtcSource utc_now)
    : path_(std::move(path)), utc_now_(std::move(utc_now)) {}

// ---- loading and setting aside -------------------------------------------------

void PreferenceStore::Load() const {
  if (loaded_) return;
  // Set before the read, so a failed read is not repeated and later changes to the file by others
  // go unseen. The getters are const but may fill values_ here through mutable members.
  loaded_ = true;
  values_.clear();
  // A temporary file left by a save that was cut short holds nothing we need.
  RemoveAtomicTempFiles(path_);

  std::string text, error;
  bool missing = false;
  if (!ReadWholeFile(path_, &text, &missing, &error)) {
    if (missing) return;  // first start: defaults
    // dirty_ stays false after setting a file aside, so no new file appears until a value is set
    // and Save runs.
    const std::string aside = SetAside();
    LogError("preferences file '" + path_ + "' is unreadable (" + error + "); " +
             (aside.empty() ? "could not move it aside" : "kept as '" + aside + "'") + ", using defaults");
    return;
  }
  std::string why;
  if (!Decode(text, &values_, &why)) {
    values_.clear();
    const std::string aside = SetAside();
    LogError("preferences file '" + path_ + "' is damaged (" + why + "); " +
             (aside.empty() ? "could not move it aside" : "kept as '" + aside + "'") + ", using defaults");
  }
}

std::string PreferenceStore::SetAside() const {
  return SetAsideDamagedFile(path_, utc_now_ ? utc_now_() : Clock::SystemUtcSeconds());
}

// ---- values ----------------------------------------------------------------------

int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
  Load();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<int32_t>(&it->second);
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  Load();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // There is no conversion between types: an int stored as 3 makes GetFloat return its fallback.
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  Load();
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

void PreferenceStore::Touch() {
  // Loading must come before the caller's assignment: a Load run later would clear values_ and
  // lose the new value. The store becomes dirty even when the same value is set again.
  Load();
  dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  Touch();
  values_[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
  Touch();
  values_[key] = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Touch();
  values_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  Load();
  return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Load();
  if (values_.erase(key) != 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  Load();
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
  Load();
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

// ---- saving ----------------------------------------------------------------------

bool PreferenceStore::Save() {
  // dirty_ is set only after Load has run, so past this line values_ holds what was loaded plus
  // the changes, and a save cannot drop keys merely because nobody had read them yet.
  if (!dirty_) return true;
  std::error_code ec;
  const auto folder = std::filesystem::path(path_).parent_path();
  // The result is not checked here: without the folder the write below fails and supplies the
  // reason.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (!warned_link_ && std::filesystem::is_symlink(std::filesystem::symlink_status(path_, ec))) {
    // Writing through the link would let a planted one aim saves anywhere.
    warned_link_ = true;
    LogWarning("preferences file '" + path_ +
               "' is a symbolic link; saving replaces the link with the file itself, its target is no longer updated");
  }
  std::string error;
  if (!WriteFileAtomically(path_, Encode(values_), &error)) {
    // The same failure again (a read-only folder fails every save) is not worth another error line.
    if (error != last_save_error_) LogError("cannot save preferences to '" + path_ + "': " + error);
    else LogInfo("cannot save preferences to '" + path_ + "' (again): " + error);
    last_save_error_ = error;
    if (on_save_failed_) on_save_failed_(error);
    return false;
  }
  // Forgotten after a good save, so the same failure later counts as new and is logged as an error
  // again.
  last_save_error_.clear();
  dirty_ = false;
  ++saves_;
  return true;
}

}  // namespace engine
