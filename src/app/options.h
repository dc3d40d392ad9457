// The command line of `nonogram`.
#pragma once

#include <optional>
#include <string>

#include "engine/device/device_info.h"

namespace nonogram::app {

// Which SDL renderer the window uses.
enum class RendererChoice { Auto, Software, Accelerated };

// The largest run the command line accepts: about five weeks of frames at 30 fps, a day of seconds.
inline constexpr int kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 86'400;

struct Options {
  bool help = false;
  bool headless = false;
  std::string screenshot;            // PNG path written after the run (headless or window)
  int frames = -1;                   // run this many frames before the screenshot / exit
  double seconds = -1;               // or this many seconds (virtual in headless)
  std::string data_dir;              // player data; empty: the XDG data folder
  std::string assets_dir;            // content; empty: next to the binary or the source tree
  // --device, --landscape; a phone unless told otherwise: the game is made for phones and tablets.
  engine::DeviceEmulation device{engine::DeviceClass::Phone, false};
  std::optional<engine::Vec2i> size; // --size WxH: screen pixels (headless) or window points
  std::string lang;                  // --lang CODE overrides the system language
  std::string time_service;          // --time-service URL: the server-time service (none: the device clock)
  RendererChoice renderer = RendererChoice::Auto;
  bool redraw_full = false;          // --redraw full: every frame drawn whole (to compare against)
  std::string script;                // --script FILE
  std::string replay;                // --replay FILE: a move log played on its level once the menu is up
  bool board_demo = false;           // --board-demo [MASK.png [COLOR.png]]
  std::string demo_mask, demo_color;
  int demo_size = 10;                // size of the built-in demo picture: 5, 10 or 15
  bool image_converter = false;      // --image-converter: the developer screen instead of the game
  bool emulate_haptics = false;      // --haptics: answer like a phone with a vibration motor
  std::string ads;                   // --ads: the test-ad network's settings over the host file's
  std::string ab_cursor;             // --ab-cursor on|off|out: this data folder's cursor A/B group; empty: as stored
  bool verbose = false;
  bool list_notifications = false;   // --notifications: print the pending reminders and exit
};

// Parses argv; on a mistake returns false with a one-line message in *error.
bool ParseOptions(int argc, char** argv, Options* out, std::string* error);
// The text `--help` prints.
std::string HelpText();

}  // namespace nonogram::app
