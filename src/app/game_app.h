// The running game as scripts and tests drive it: pointer, keys and
// application events go to the runtime; cells and buttons are found through
// the content; screenshots and the state dump read the current frame.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "app/script.h"

namespace engine {
class Runtime;
}

namespace nonogram::app {

class AppContent;
class Frontend;
class MainLoop;

class GameApp final : public ScriptHost {
 public:
  GameApp(engine::Runtime& runtime, Frontend& frontend, MainLoop& loop, AppContent& content)
      : rt_(runtime), fe_(frontend), loop_(loop), content_(content) {}

  void PointerDown(engine::Vec2 px, int button) override;
  void PointerMove(engine::Vec2 px) override;
  void PointerUp(engine::Vec2 px, int button) override;
  std::optional<engine::Vec2> CellCenter(int column, int row) override;
  std::optional<engine::Vec2> ButtonCenter(const std::string& name) override;
  bool Key(const std::string& name, bool released) override;
  void Focus(bool focused) override;
  void Pause(bool paused) override;
  void Quit() override;
  void ShiftCalendar(double seconds) override;
  void SetLocalCalendar(double wall_seconds) override;
  bool Screenshot(const std::string& path, std::string* error) override;
  std::string Dump() override;
  bool MoveLog(std::string* text, std::string* error) override;
  bool Replay(const std::string& text, std::string* error) override;
  // Adds a section to the dump, produced when the dump is taken.
  void AddDumpSection(std::string name, std::function<std::string()> json);
  double Now() override;
  long long FrameCount() override;

 private:
  engine::Runtime& rt_;
  Frontend& fe_;
  MainLoop& loop_;
  AppContent& content_;
  std::vector<std::pair<std::string, std::function<std::string()>>> sections_;
};

}  // namespace nonogram::app
