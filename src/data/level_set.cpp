/*
 * Turns a JSON set file into an ordered list of playable levels in two stages. LoadFile checks the
 * records and that their image files exist, but decodes nothing; Source decodes a level on first
 * use and keeps the result, good or bad, in its slot. Decode rejects images that do not fit each
 * other, the board limit or the declared size. FromSources fills the slots with ready records,
 * which skip the second stage.
 */
#include "data/level_set.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/picture_data.h"
#include "engine/base/log.h"
#include "engine/gfx/image_data.h"
#include "engine/storage/atomic_file.h"

namespace nonogram {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Counts from 1 by position in the file's array, so with skipped records the number can differ
// from the slot index plus one.
std::string Where(const std::string& file, size_t index) {
  return "level set '" + file + "', level " + std::to_string(index + 1);
}

std::shared_ptr<const engine::ImageData> LoadImage(const std::string& path, std::string* error) {
  auto image = std::make_shared<engine::ImageData>();
  if (!engine::LoadImageFile(path, image.get(), error)) return nullptr;
  return image;
}

}  // namespace

// Damage to the file as a whole returns an empty set, while a bad record costs only that record.
LevelSet LevelSet::LoadFile(const std::string& json_path) {
  LevelSet set;
  set.file_ = json_path;
  std::string text, why;
  if (!engine::ReadWholeFile(json_path, &text, nullptr, &why)) {
    engine::LogError("level set '" + json_path + "' cannot be read (" + why + "); it stays empty");
    return set;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which the next test
  // catches. That test must check for "levels" before indexing, since a const json may not be
  // indexed by a missing key.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    engine::LogError("level set '" + json_path +
                     "' is damaged (not a JSON object with a \"levels\" array); it stays empty");
    return set;
  }
  // Without an integer here cell_size_ stays 0, and Decode then skips its comparison with the
  // set's size.
  if (doc.contains("size") && doc["size"].is_number_integer()) set.cell_size_ = doc["size"].get<int>();

  const fs::path folder = fs::path(json_path).parent_path();
  const json& levels = doc["levels"];
  for (size_t i = 0; i < levels.size(); ++i) {
    const json& item = levels[i];
    // Gives "" for a missing key, a non-string value or a record that is not an object, so
    // malformed records end at the mask check below.
    auto text_field = [&](const char* key) {
      return item.is_object() && item.contains(key) && item[key].is_string() ? item[key].get<std::string>()
                                                                            : std::string();
    };
    LevelEntry entry;
    entry.name = text_field("name");
    const std::string mask = text_field("mask"), color = text_field("color");
    if (mask.empty()) {
      engine::LogError(Where(json_path, i) + " has no \"mask\" image; skipped");
      continue;
    }
    entry.mask_path = (folder / mask).string();
    if (!color.empty()) entry.color_path = (folder / color).string();
    if (item.contains("effort") && item["effort"].is_number()) entry.effort = item["effort"].get<float>();
    // A nameless record takes its colour image's name, as the level editor does.
    if (entry.name.empty()) entry.name = fs::path(color.empty() ? mask : color).stem().string();

    // Passing an error code keeps is_regular_file from throwing; a path that cannot be examined
    // counts as missing.
    std::error_code ec;
    bool files_ok = true;
    for (const std::string* path : {&entry.mask_path, &entry.color_path}) {
      if (path->empty() || fs::is_regular_file(*path, ec)) continue;
      engine::LogError(Where(json_path, i) + " ('" + entry.name + "'): image file '" + *path +
                       "' is missing; skipped");
      files_ok = false;
    }
    // Skipped records leave no gap: if the second of three is dropped, the third becomes index 1
    // and Count() is 2.
    if (files_ok) set.slots_.push_back(Slot{std::move(entry), nullptr, false});
  }
  return set;
}

LevelSet LevelSet::FromSources(std::vector<PictureSource> sources, int cell_size) {
  LevelSet set;
  set.cell_size_ = cell_size;
  for (auto& source : sources) {
    Slot slot;
    // The name must be copied before the next line moves the record away.
    slot.entry.name = source.Name;
    slot.source = std::make_shared<const PictureSource>(std::move(source));
    // Marks the slot as done so that Source never calls Decode, which would find no paths in this
    // entry.
    slot.tried = true;
    set.slots_.push_back(std::move(slot));
  }
  return set;
}

std::string LevelSet::Id(int i) const { return PictureData::GetIdFromName(Name(i)); }

// Const for callers, yet it fills the slot's mutable fields. The slot keeps ownership of the
// record, so the pointer must not be deleted or outlive it.
const PictureSource* LevelSet::Source(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  const Slot& slot = slots_[static_cast<size_t>(i)];
  if (!slot.tried) {
    // Set before decoding, so a failed level is neither decoded nor logged again.
    slot.tried = true;
    slot.source = Decode(slot.entry);
  }
  // A record without a mask has nothing to play.
  return slot.source && slot.source->alpha ? slot.source.get() : nullptr;
}

// Returns a complete record or null; a colour image that fails to load rejects the level even if
// its mask is fine.
std::shared_ptr<const PictureSource> LevelSet::Decode(const LevelEntry& entry) const {
  auto fail = [&](const std::string& why) {
    engine::LogError("level '" + entry.name + "' of set '" + file_ + "' cannot be played: " + why);
    return nullptr;
  };
  auto source = std::make_shared<PictureSource>();
  source->Name = entry.name;
  std::string error;
  source->alpha = LoadImage(entry.mask_path, &error);
  if (!source->alpha) return fail(error);
  if (!entry.color_path.empty()) {
    source->col = LoadImage(entry.color_path, &error);
    if (!source->col) return fail(error);
    if (source->col->width != source->alpha->width || source->col->height != source->alpha->height)
      return fail("the colour image and the mask differ in size");
  }
  // Applies even when the set declares no size.
  if (source->alpha->width > kMaxBoardSide || source->alpha->height > kMaxBoardSide)
    return fail("the mask is " + std::to_string(source->alpha->width) + "x" + std::to_string(source->alpha->height) +
                ", more than the " + std::to_string(kMaxBoardSide) + " cells a side a board can have");
  // In a set of size 10, a 10x12 mask is refused because both sides must match.
  if (cell_size_ > 0 && (source->alpha->width != cell_size_ || source->alpha->height != cell_size_))
    return fail("the mask is " + std::to_string(source->alpha->width) + "x" + std::to_string(source->alpha->height) +
                ", the set is " + std::to_string(cell_size_) + "x" + std::to_string(cell_size_));
  return source;
}

}  // namespace nonogram
