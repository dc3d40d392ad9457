/*
 * Turns one key event into a board action and keeps no state: releases and Alt or Ctrl chords are
 * settled first, so only plain and Shift presses reach the table.
 */
#include "session/board_keys.h"

#include <string>

#include "engine/runtime/runtime.h"

namespace nonogram {

namespace {

struct Binding {
  const char* key;
  BoardKey does;
};

// dy counts rows downwards, so Up is -1.
constexpr Binding kBindings[] = {
    {"Up", {BoardKeyAction::Move, 0, -1}},      {"W", {BoardKeyAction::Move, 0, -1}},
    {"Down", {BoardKeyAction::Move, 0, 1}},     {"S", {BoardKeyAction::Move, 0, 1}},
    {"Left", {BoardKeyAction::Move, -1, 0}},    {"A", {BoardKeyAction::Move, -1, 0}},
    {"Right", {BoardKeyAction::Move, 1, 0}},    {"D", {BoardKeyAction::Move, 1, 0}},
    {"Space", {BoardKeyAction::Place}},         {"Return", {BoardKeyAction::Place}},
    {"Keypad Enter", {BoardKeyAction::Place}},  {"X", {BoardKeyAction::PlaceCross}},
    {"Z", {BoardKeyAction::PlaceDot}},          {".", {BoardKeyAction::PlaceDot}},
    {"Backspace", {BoardKeyAction::Clear}},     {"Delete", {BoardKeyAction::Clear}},
    {"Tab", {BoardKeyAction::SwitchTool}},      {"H", {BoardKeyAction::Hint}},
};

}  // namespace

BoardKey BoardKeyOf(const engine::KeyPress& key) {
  // Tested first, or letting go of a key would repeat its action.
  if (key.released) return key.key == "Shift" ? BoardKey{BoardKeyAction::EndLine} : BoardKey{};
  if (key.alt) return {};
  if (key.ctrl) {
    // Desktop players expect these for undo and redo.
    if (key.key == "Z") return {key.shift ? BoardKeyAction::Redo : BoardKeyAction::Undo};
    if (key.key == "Y" && !key.shift) return {BoardKeyAction::Redo};
    // Returning here keeps Ctrl+X from falling through to the table and placing a cross.
    return {};
  }
  for (const Binding& b : kBindings) {
    if (key.key != b.key) continue;
    BoardKey out = b.does;
    // Shift changes moves only: Shift+Right gives dx 1 with draw set, Shift+X stays a plain cross.
    out.draw = out.action == BoardKeyAction::Move && key.shift;
    return out;
  }
  return {};
}

}  // namespace nonogram
