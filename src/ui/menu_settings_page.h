// What the settings screens share: the services they read and write, the
// slide of the game-mode and help pages, and fitting a text's height.
#pragma once

#include <string>

namespace engine {
class Label;
}

namespace nonogram {

class GameData;
class Marketing;
class MenuScreen;

// Sends an analytics event without a subject (nothing without a front).
void FireSettingsEvent(const MenuScreen& screen, const std::string& name);

// The page's appear animation: its panel waits one canvas width to the
// right and slides to x = 0 over `appear_time` (ease OutSine, whole units).
// Returns how long the appearance lasts (appear_time + 0.05), or 0 — no
// animation — without a panel or with the "No delay" parameter.
float SlidePageIn(MenuScreen& page, float appear_time);
// The page's disappear animation: the panel slides one canvas width to the
// right over half of `appear_time`. Returns half of appear_time + 0.05, or 0
// as above.
float SlidePageOut(MenuScreen& page, float appear_time);

// Makes the text's rectangle as tall as its text; returns the height it gained (negative: lost).
float FitTextHeight(engine::Label& text);

}  // namespace nonogram
