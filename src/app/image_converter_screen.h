// The developer screen behind `--image-converter`: the picture conversion
// tool with its two folders, the format switch and the Generate button. Not
// reachable from the game's menus. "Change" opens the desktop's folder
// picker when one is installed (never in a headless run); otherwise the
// folder is typed on the screen (Return keeps it, Escape cancels).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app_content.h"
#include "app/folder_picker.h"
#include "convert/image_converter.h"

namespace engine {
class Label;
class PreferenceStore;
class Runtime;
class SceneObject;
}  // namespace engine

namespace nonogram {
class LocalizedText;
struct SwitchParts;
}  // namespace nonogram

namespace nonogram::app {

class ImageConverterScreen final : public AppContent, private convert::FolderPicker {
 public:
  static constexpr const char* kName = "Image Converter";

  // Builds the screen in the runtime's scene. `data_dir` is both folders'
  // default; `use_desktop_picker` false always types the folder.
  static std::unique_ptr<ImageConverterScreen> Create(engine::Runtime& runtime, engine::PreferenceStore& prefs,
                                                      const std::string& data_dir, bool use_desktop_picker);
  ~ImageConverterScreen() override;

  std::vector<ScreenRef> Screens() const override { return {{kName, root_}}; }
  const CrossGrid* Board() const override { return nullptr; }
  const PictureData* Picture() const override { return nullptr; }
  void OnKey(const engine::KeyPress& key) override;

  convert::ImageConverter& converter() { return *converter_; }
  // The folder being typed (0 source, 1 destination), or -1.
  int typing() const { return typing_; }
  // What the screen says about the last run ("" before one).
  const std::string& status() const { return status_text_; }

  // What the back key does (Escape while nothing is typed); by default the game quits.
  std::function<void()> on_back;

 private:
  ImageConverterScreen(engine::Runtime& runtime, bool use_desktop_picker);
  void Build(engine::PreferenceStore& prefs, const std::string& data_dir);
  void Change(int which);
  void Generate();
  void ShowFormat();
  void ShowStatus(const std::string& text, bool error);
  void ShowTyping();
  // The typed-path picker: the screen's own answer when there is no desktop picker.
  void Pick(const std::string& title, const std::string& start, std::function<void(std::string)> done) override;

  engine::Runtime& rt_;
  std::unique_ptr<DesktopFolderPicker> desktop_;
  std::unique_ptr<convert::ImageConverter> converter_;
  engine::SceneObject* root_ = nullptr;
  LocalizedText* paths_[2] = {nullptr, nullptr};
  LocalizedText* hints_[2] = {nullptr, nullptr};
  LocalizedText* format_hint_ = nullptr;
  LocalizedText* status_ = nullptr;
  std::unique_ptr<SwitchParts> format_switch_;
  std::string status_text_;
  int typing_ = -1;
  std::string typed_, typing_title_;
  std::function<void(std::string)> typed_done_;
};

}  // namespace nonogram::app
