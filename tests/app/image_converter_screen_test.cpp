// The developer screen run by the real binary: folders typed on the screen
// (a headless run never opens a desktop dialog), the format switch, Generate,
// and the folders kept for the next run.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/gfx/pixel_buffer.h"
#include "run_command.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The key presses that type `text` on the screen.
std::string TypeKeys(const std::string& text) {
  std::string keys;
  for (char c : text) {
    if (c == '_') keys += "key Shift+-\n";
    else if (std::isalpha(static_cast<unsigned char>(c))) keys += std::string("key ") + static_cast<char>(std::toupper(c)) + "\n";
    else keys += std::string("key ") + c + "\n";
  }
  return keys;
}

class ConverterScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nonogram_devscreen_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "pictures");
    fs::create_directories(dir_ / "clues");
    engine::PixelBuffer px = engine::PixelBuffer::Filled(2, 2, engine::Color{1, 1, 1, 1});
    px.At(0, 0)[0] = px.At(0, 0)[1] = px.At(0, 0)[2] = 0;
    ASSERT_TRUE(engine::SavePng((dir_ / "pictures" / "dot.png").string(), px, nullptr));
  }
  void TearDown() override { fs::remove_all(dir_); }

  nonogram::testing::CommandResult Run(const std::string& script) {
    std::ofstream(dir_ / "script.txt") << script;
    return nonogram::testing::RunCommand(std::string(NONOGRAM_BINARY) + " --headless --image-converter --data-dir " +
                                         (dir_ / "data").string() + " --script " + (dir_ / "script.txt").string());
  }

  fs::path dir_;
};

TEST_F(ConverterScreen, TypedFoldersConvertAndAreKeptForTheNextRun) {
  const std::string data = (dir_ / "data").string();
  const std::string src = (dir_ / "pictures").string(), dst = (dir_ / "clues").string();
  std::string script = "expect screens.top Image Converter\nexpect image_converter.source " + data + "\n";
  // Escape while typing keeps the folder.
  script += "button ButtonChangeSrc\nexpect image_converter.typing 0\nkey X\nkey Escape\n";
  script += "expect image_converter.source " + data + "\n";
  // A typed folder, with Backspace fixing a slip.
  script += "button ButtonChangeSrc\n";
  for (size_t i = 0; i < data.size(); ++i) script += "key Backspace\n";
  script += TypeKeys(src + "q") + "key Backspace\nkey Return\n";
  script += "button ButtonChangeDst\n";
  for (size_t i = 0; i < data.size(); ++i) script += "key Backspace\n";
  script += TypeKeys(dst) + "key Return\n";
  script += "expect image_converter.source " + src + "\nexpect image_converter.destination " + dst + "\n";
  script += "button ToggleFormat\nexpect image_converter.format 2\nbutton ButtonGenerate\nwait 0.1\n";
  const auto first = Run(script);
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(ReadFile(dir_ / "clues" / "dot.txt"), R"({"ver":[[1],[]],"hor":[[1],[]]})");
  EXPECT_TRUE(fs::exists(dir_ / "clues" / "_all_data.txt"));

  // The folders were saved at once; the format switch starts off again.
  const auto second = Run("expect image_converter.source " + src + "\nexpect image_converter.destination " + dst +
                          "\nexpect image_converter.format 1\nbutton ButtonGenerate\n"
                          "expect image_converter.status 1 picture(s) converted into " + dst +
                          ", with the summary in _all_data.txt\n");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(ReadFile(dir_ / "clues" / "dot.txt").substr(0, 8), "width 2\n");
}

}  // namespace
