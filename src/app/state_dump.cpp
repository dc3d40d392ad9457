/*
 * Builds the JSON document that describes the running game. DumpState walks the open screens, asks
 * TopScreenButtons for the buttons of the last one, adds the board if there is one, then the clock
 * and device, and finally merges the callers' extra sections. Each part is built as its own json
 * value and then stored under its key, and the result is indented text.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/app_content.h"
#include "board/cross_cell.h"
#include "board/cross_column.h"
#include "board/cross_grid.h"
#include "board/picture_data.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "localization/localized_text.h"

namespace nonogram::app {

namespace {

using nlohmann::json;

// The rectangle of an object in screen pixels.
void ScreenBounds(const engine::SceneObject& obj, DumpButton* b) {
  // The struct is rebuilt by position, so the order of values must match DumpButton's fields.
  const engine::Rect r = obj.rect().ScreenRect();
  *b = {b->name, b->caption, b->key, r.x, r.y, r.w, r.h, b->interactable};
}

json DumpBoard(const CrossGrid& grid, const PictureData* picture) {
  json board;
  // A board whose cells were never made (no puzzle could be loaded) is empty.
  const engine::Vec2i size = grid.isActualSize() ? grid.size : engine::Vec2i{0, 0};
  board["size"] = {size.x, size.y};
  std::string states, solution;
  // Cells are written row by row without separators: on a board 5 wide, cell (2, 1) is character 1
  // * 5 + 2 = 7 of the solution, counting from 0.
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const CrossCell* cell = grid.GetCell(x, y);
      states += ToChar(cell->State());
      solution += cell->isSolid ? '#' : '.';
    }
  board["states"] = states;
  board["solution"] = solution;
  json lines = json::array();
  int complete = 0;
  // Columns and rows come from the same list, so "dir" is needed to tell lines with equal "index"
  // apart.
  for (const CrossColumn* line : size.x > 0 ? grid.Columns() : std::vector<CrossColumn*>{}) {
    json clue = json::array();
    for (const auto& ind : line->indicators) clue.push_back(ind.digit);
    lines.push_back({{"dir", line->dir == Direction::Column ? "column" : "row"},
                     {"index", line->coord},
                     {"clue", clue},
                     {"complete", line->isComplete}});
    complete += line->isComplete ? 1 : 0;
  }
  board["lines"] = lines;
  board["complete_lines"] = complete;
  // Solved is judged by the lines' flags, not by comparing the two strings: with 10 lines, 9
  // complete gives false. The size test keeps an empty board, where 0 would equal 0, from counting
  // as solved.
  board["solved"] = size.x > 0 && complete == static_cast<int>(grid.Columns().size());
  board["heartless"] = grid.HeartlessMode();
  if (picture) {
    board["name"] = picture->Name();
    board["id"] = picture->Id();
  }
  return board;
}

}  // namespace

std::vector<DumpButton> TopScreenButtons(const AppContent& content) {
  std::vector<DumpButton> out;
  auto screens = content.Screens();
  if (screens.empty() || !screens.back().root) return out;
  std::vector<engine::Button*> buttons;
  screens.back().root->GetComponentsInChildren(buttons, false);
  for (engine::Button* b : buttons) {
    // Inactive or disabled buttons are dropped, while active ones that can't be pressed stay in
    // the list with interactable false.
    if (!b->IsActiveAndEnabled()) continue;
    DumpButton d;
    d.name = b->object().name();
    if (auto* label = b->object().GetComponentInChildren<engine::Label>()) {
      // The key comes from the label itself if it is a LocalizedText, otherwise from a
      // LocalizedReferredText on the same object; with neither it stays empty.
      d.caption = label->text();
      // The key the caption was set from, so scripts can press buttons in any language.
      if (auto* text = dynamic_cast<LocalizedText*>(label))
        d.key = text->LocalizationKey();
      else if (auto* referred = label->object().GetComponent<LocalizedReferredText>())
        d.key = referred->LocalizationKey();
    }
    d.interactable = b->IsInteractable();
    ScreenBounds(b->object(), &d);
    out.push_back(d);
  }
  return out;
}

std::string DumpState(const AppContent& content, engine::Runtime& runtime, const std::vector<DumpSection>& extra) {
  json doc;
  json stack = json::array();
  for (const ScreenRef& s : content.Screens()) stack.push_back(s.name);
  doc["screens"]["stack"] = stack;
  // The check comes first because back() on an empty array is undefined.
  doc["screens"]["top"] = stack.empty() ? "" : stack.back();
  json buttons = json::array();
  for (const DumpButton& b : TopScreenButtons(content))
    buttons.push_back({{"name", b.name},
                       {"caption", b.caption},
                       {"key", b.key},
                       {"rect", {b.x, b.y, b.w, b.h}},
                       {"interactable", b.interactable}});
  doc["screens"]["buttons"] = buttons;
  doc["screens"]["focus"] = content.FocusedButton();
  if (const CrossGrid* grid = content.Board()) doc["board"] = DumpBoard(*grid, content.Picture());
  doc["time"] = {{"game", runtime.clock().time()},
                 {"real", runtime.clock().real_time()},
                 {"frame", runtime.clock().frame_count()}};
  const auto& d = runtime.device();
  doc["device"] = {{"pixels", {d.pixel_size.x, d.pixel_size.y}},
                   {"dpi", d.dpi},
                   {"diagonal", d.DiagonalInches()},
                   {"landscape", d.IsLandscape()},
                   {"locale", d.locale}};
  for (const DumpSection& section : extra) {
    // With exceptions off, malformed text yields a discarded value, and the raw text is then
    // stored as a JSON string, so one broken section doesn't lose the dump. A section named like
    // an existing key, such as "board", replaces it.
    json part = json::parse(section.json, nullptr, false);
    doc[section.name] = part.is_discarded() ? json(section.json) : part;
  }
  return doc.dump(2);
}

}  // namespace nonogram::app
