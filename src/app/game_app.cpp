/*
 * Lets a script play the game through the same runtime entry points for pointer, key and
 * application events. CellCenter and ButtonCenter answer with screen points that can be fed back
 * into PointerDown and PointerUp. The calendar calls change the runtime's clock. Dump combines the
 * content's state with the sections other code has added.
 */
#include "app/game_app.h"

#include "app/app_content.h"
#include "app/frontend.h"
#include "app/main_loop.h"
#include "app/state_dump.h"
#include "board/cross_grid.h"
#include "engine/gfx/pixel_buffer.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace nonogram::app {

void GameApp::PointerDown(engine::Vec2 px, int button) { rt_.PointerDown(px, button); }
void GameApp::PointerMove(engine::Vec2 px) { rt_.PointerMove(px); }
void GameApp::PointerUp(engine::Vec2 px, int button) { rt_.PointerUp(px, button); }

std::optional<engine::Vec2> GameApp::CellCenter(int column, int row) {
  const CrossGrid* grid = content_.Board();
  // No board, or a cell outside it, gives no point, so callers must check before pressing.
  if (!grid || !grid->HasCell({column, row})) return std::nullopt;
  // Board positions are relative to the board's top-left corner, its pivot.
  engine::Vec2 local = grid->GetPosByCoord({column, row});
  return grid->object().rect().LocalToScreen().Apply(local);
}

std::optional<engine::Vec2> GameApp::ButtonCenter(const std::string& name) {
  // Buttons that are not interactable are skipped, and the first match in list order wins. An
  // empty key never matches, so an empty name cannot pick a button merely for lacking one.
  for (const DumpButton& b : TopScreenButtons(content_))
    if (b.interactable && (b.name == name || (!b.key.empty() && b.key == name)))
      return engine::Vec2{b.x + b.w / 2, b.y + b.h / 2};
  return std::nullopt;
}

bool GameApp::Key(const std::string& name, bool released) {
  engine::KeyPress k;
  if (!engine::KeyPress::Parse(name, &k)) return false;
  k.released = released;
  rt_.Key(k);
  return true;
}

void GameApp::Focus(bool focused) { rt_.Focus(focused); }
void GameApp::Pause(bool paused) { rt_.Pause(paused); }
void GameApp::Quit() { rt_.Quit(); }
void GameApp::ShiftCalendar(double seconds) { rt_.clock().ShiftCalendar(seconds); }
void GameApp::SetLocalCalendar(double wall_seconds) {
  // The wall time is read in the clock's own time zone and converted, because the calendar is set
  // in UTC.
  rt_.clock().SetCalendar(rt_.clock().time_zone().ToUtc(wall_seconds));
}

bool GameApp::Screenshot(const std::string& path, std::string* error) {
  // Drawing first makes the pixels read below show the current state, not the last frame drawn.
  loop_.DrawNow();
  engine::PixelBuffer pixels;
  if (!fe_.renderer().ReadPixels(&pixels)) {
    *error = "cannot read the frame";
    return false;
  }
  return engine::SavePng(path, pixels, error);
}

std::string GameApp::Dump() {
  std::vector<DumpSection> extra;
  // Callbacks run on every dump in the order added, so what they capture must still exist then.
  for (auto& [name, fn] : sections_) extra.push_back({name, fn()});
  return DumpState(content_, rt_, extra);
}

bool GameApp::MoveLog(std::string* text, std::string* error) { return content_.MoveLogText(text, error); }

bool GameApp::Replay(const std::string& text, std::string* error) { return content_.ReplayMoves(text, error); }

void GameApp::AddDumpSection(std::string name, std::function<std::string()> json) {
  sections_.emplace_back(std::move(name), std::move(json));
}
double GameApp::Now() { return rt_.clock().real_time(); }
long long GameApp::FrameCount() { return rt_.clock().frame_count(); }

}  // namespace nonogram::app
