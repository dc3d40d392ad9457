// The conversion run and the converter's stored folders.
#include "convert/image_converter.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "board/picture_data.h"
#include "engine/base/log.h"
#include "engine/gfx/image_data.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/preference_store.h"

namespace fs = std::filesystem;

namespace nonogram::convert {
namespace {

// The "*.png" entries of the folder's top level, by name. A folder that
// cannot be listed is an error of the run.
bool ListPictures(const std::string& src, std::vector<fs::path>* out, std::string* error) {
  std::error_code ec;
  // Passing `ec` makes a folder that cannot be opened come back as an error code instead of an
  // exception, so it can end the run with a message.
  fs::directory_iterator it(src, ec);
  if (ec) {
    *error = src + ": cannot list the source folder: " + ec.message();
    return false;
  }
  for (const fs::directory_entry& entry : it) {
    const fs::path& path = entry.path();
    // The match is case-sensitive, so "a.PNG" is skipped, and so is a folder that happens to be
    // called "a.png".
    if (path.extension() != ".png" || entry.is_directory(ec)) continue;
    out->push_back(path);
  }
  // Directory iteration has no specified order; sorting fixes the order of the conversions and of
  // the summary text.
  std::sort(out->begin(), out->end());
  return true;
}

// Writes one file and records the outcome in `result`: the path joins `written`, or `failed_file`
// and `error` are filled. Callers return at once on false, which leaves `ok` false.
bool Write(const fs::path& path, const std::string& text, ConvertResult* result) {
  std::string why;
  if (!engine::WriteFileAtomically(path.string(), text, &why)) {
    result->failed_file = path.string();
    result->error = path.string() + ": cannot be written: " + why;
    return false;
  }
  result->written.push_back(path.string());
  return true;
}

}  // namespace

std::string ClueFileName(const std::string& image_file_name) {
  // Drops any folder part and the last extension: "pics/cat.v2.png" gives "cat.v2.txt".
  return fs::path(image_file_name).stem().string() + ".txt";
}

// `ok` stays false until the summary is on disk, so every early return reports a failure while
// still carrying what was done so far.
ConvertResult ConvertFolder(const std::string& src, const std::string& dst, int format) {
  ConvertResult result;
  std::vector<fs::path> pictures;
  if (!ListPictures(src, &pictures, &result.error)) {
    result.failed_file = src;
    return result;
  }
  const fs::path out_dir(dst);
  for (const fs::path& file : pictures) {
    auto image = std::make_shared<engine::ImageData>();
    std::string why;
    if (!engine::LoadImageFile(file.string(), image.get(), &why)) {
      result.failed_file = file.string();
      // The reader's message names the file as a rule; a message that does not gets the name.
      result.error = why.find(file.string()) == std::string::npos ? file.string() + ": " + why : why;
      return result;
    }
    // Ownership moves to the picture as shared const data and `image` is null from here on, so
    // each pass makes a new one.
    const PictureData picture(std::shared_ptr<const engine::ImageData>(std::move(image)));
    const std::string clues = picture.SerializeData(format);
    if (!Write(out_dir / ClueFileName(file.filename().string()), clues, &result)) return result;
    result.summary += "\n\n" + file.filename().string() + "\n\n" + clues + "\n";
    // Reached only after the clue file was written, so a name in `converted` always has its file.
    result.converted.push_back(file.filename().string());
  }
  if (!Write(out_dir / kSummaryFile, result.summary, &result)) return result;
  result.ok = true;
  return result;
}

ImageConverter::ImageConverter(engine::PreferenceStore& prefs, std::string default_folder,
                               std::function<void(int, const std::string&)> set_label)
    : prefs_(prefs), default_folder_(std::move(default_folder)), set_label_(std::move(set_label)) {}

void ImageConverter::ShowStoredFolders() {
  // The copy keeps the argument from being a reference to `src_`, the very string Store assigns
  // to.
  SetSourceDirectory(std::string(SourceDirectory()));
  SetDestDirectory(std::string(DestDirectory()));
}

const std::string& ImageConverter::SourceDirectory() {
  // A flag, not a test for an empty string, marks the value as read, so a stored empty folder is
  // not looked up again.
  if (!src_loaded_) {
    src_ = prefs_.GetString(kSrcKey, default_folder_);
    src_loaded_ = true;
  }
  return src_;
}

const std::string& ImageConverter::DestDirectory() {
  if (!dst_loaded_) {
    dst_ = prefs_.GetString(kDstKey, default_folder_);
    dst_loaded_ = true;
  }
  return dst_;
}

// Shared end of both setters: the store is written and saved before the cache and the label
// change. The label callback may be unset.
void ImageConverter::Store(const char* key, std::string* cache, int label, const std::string& folder) {
  prefs_.SetString(key, folder);
  prefs_.Save();
  *cache = folder;
  if (set_label_) set_label_(label, folder);
}

void ImageConverter::SetSourceDirectory(const std::string& folder) {
  // Marked as loaded so that the getter returns the new cached value and does not read the store
  // over it.
  src_loaded_ = true;
  Store(kSrcKey, &src_, 0, folder);
}

void ImageConverter::SetDestDirectory(const std::string& folder) {
  dst_loaded_ = true;
  Store(kDstKey, &dst_, 1, folder);
}

void ImageConverter::ChangeSrc(FolderPicker& picker) {
  // The callback holds `this` and may run later, so the converter must outlive a pending pick.
  picker.Pick("Select source directory", SourceDirectory(), [this](const std::string& folder) {
    if (!folder.empty()) SetSourceDirectory(folder);
  });
}

void ImageConverter::ChangeDst(FolderPicker& picker) {
  picker.Pick("Select destination directory", DestDirectory(), [this](const std::string& folder) {
    if (!folder.empty()) SetDestDirectory(folder);
  });
}

ConvertResult ImageConverter::Generate() {
  ConvertResult result = ConvertFolder(SourceDirectory(), DestDirectory(), format ? 2 : 1);
  if (result.ok) {
    engine::LogInfo(result.summary);
  } else {
    engine::LogError("image converter: " + result.error);
  }
  return result;
}

}  // namespace nonogram::convert
