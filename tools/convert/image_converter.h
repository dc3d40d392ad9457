// The picture conversion tool: a folder of PNG pictures turned into the clue
// files the game would derive from them. The command line (nonogram-content
// convert) and the game's developer screen (--image-converter) share it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
}  // namespace engine

namespace nonogram::convert {

// The summary file written beside the clue files.
inline constexpr const char* kSummaryFile = "_all_data.txt";

// What a conversion run did. A run stops at the first file it cannot read,
// decode or write; the files written before it stay.
struct ConvertResult {
  bool ok = false;
  std::vector<std::string> converted;  // image file names, in the order they were converted
  std::vector<std::string> written;    // paths of the files written, the summary last
  std::string summary;                 // the text of the summary file
  std::string failed_file;             // the file the run stopped at (empty when ok)
  std::string error;                   // why, naming the file
};

// The clue file's name for an image: only the last extension becomes ".txt".
std::string ClueFileName(const std::string& image_file_name);

// Converts every "*.png" at the top level of `src` (sorted by name, so reruns
// give identical files) into "<name>.txt" in `dst` with the clue export of
// `format` (1 plain text, 2 one JSON line), then writes the summary to
// "_all_data.txt" in `dst` (an empty one for a folder without pictures).
ConvertResult ConvertFolder(const std::string& src, const std::string& dst, int format);

// Asks the person for a folder. The answer comes later through `done`, on the
// thread that polls the picker; an empty answer means cancelled.
class FolderPicker {
 public:
  virtual ~FolderPicker() = default;
  virtual void Pick(const std::string& title, const std::string& start, std::function<void(std::string)> done) = 0;
};

// The converter's state: both folders (kept in the preference store, read
// once and then cached), their labels and the format switch.
class ImageConverter {
 public:
  static constexpr const char* kSrcKey = "ImageConverter_src";
  static constexpr const char* kDstKey = "ImageConverter_dst";

  // `default_folder` is the folder both start at (the game's data folder);
  // `set_label(index, text)` shows a folder: 0 the source, 1 the destination.
  ImageConverter(engine::PreferenceStore& prefs, std::string default_folder,
                 std::function<void(int, const std::string&)> set_label);

  // Writes both folders with their own values, so the labels show them.
  void ShowStoredFolders();

  const std::string& SourceDirectory();
  const std::string& DestDirectory();
  // Stores the folder under its key, saves the store at once and updates the label.
  void SetSourceDirectory(const std::string& folder);
  void SetDestDirectory(const std::string& folder);

  // On: format 2 (one JSON line); off: format 1 (plain text).
  bool format = false;

  // Opens the picker at the current folder; a cancelled or empty answer keeps it.
  void ChangeSrc(FolderPicker& picker);
  void ChangeDst(FolderPicker& picker);

  // The conversion run from the source to the destination folder; the
  // summary goes to the log as well.
  ConvertResult Generate();

 private:
  void Store(const char* key, std::string* cache, int label, const std::string& folder);

  engine::PreferenceStore& prefs_;
  std::string default_folder_;
  std::function<void(int, const std::string&)> set_label_;
  std::string src_, dst_;
  bool src_loaded_ = false, dst_loaded_ = false;
};

}  // namespace nonogram::convert
