/*
 * Turns the command line into an Options value, and holds the text that --help prints.
 * ParseOptions walks the words once from left to right, and each option either sets a flag or
 * takes the words after it as its value. The small helpers above it check sizes and numbers before
 * anything is stored, so a field holds its default or an accepted value. The first mistake ends
 * the walk with false and a message, and the options read before it stay set in the output.
 */
#include "app/options.h"

#include "host/desktop/test_ad_network.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nonogram::app {

// The raw string prints with the line breaks and columns laid out here. Nothing ties it to the
// parser: an option or default changed in ParseOptions or Options has to be changed here by hand
// as well.
std::string HelpText() {
  return R"(Usage: nonogram [OPTIONS]

A nonogram (paint-by-numbers) puzzle game.

Options:
  --help                 show this text and exit
  --headless             run without a window (software renderer, virtual clock)
  --screenshot PATH      write a PNG of the frame at the end of the run
  --frames N             run N frames, then take the screenshot (headless) or quit
  --seconds S            run S seconds, then take the screenshot or quit
  --size WxH             screen size in pixels (headless) or window size (window)
  --device NAME          phone (the default), tablet, or desktop (the monitor's own density)
  --landscape            emulate the landscape orientation
  --lang CODE            use this language instead of the system's (e.g. fr, pt-BR)
  --time-service URL     ask this service for the time at start (default: none, the device clock)
  --renderer NAME        auto, software or accelerated (window only)
  --redraw MODE          changed (repaint what changed, the default) or full (every frame whole)
  --data-dir DIR         keep player data in DIR instead of the user's data folder
  --assets DIR           read game content from DIR
  --script FILE          replay the commands of FILE (see docs/SCRIPTS.md)
  --replay FILE          play a move log (a script's "moves" file) on its level, then go on
                         (best with a scratch --data-dir: the replay plays with your hints)
  --board-demo [MASK.png [COLOR.png]]
                         show a playable board (built-in picture, or the given images)
  --demo-size 5|10|15    size of the built-in demo picture (default 10)
  --image-converter      the developer screen that turns a folder of pictures into clue files
  --haptics              emulate a device that vibrates (shows the vibration setting)
  --ab-cursor on|off|out put this data folder into a group of the cursor control test
                         (on: the cursor mode is offered; kept for later runs)
  --ads fill=F,load=S,fail_show=F,offline=0|1,video=S,skip=S
                         the desktop's test ads: the share of loads that fill, seconds a
                         load takes, the share of shows that fail, no network, a video's
                         length, an interstitial's wait before it may close
  --verbose              log informational messages
  --notifications        list the pending reminders (time, id, title) of the data folder and exit
)";
}

namespace {

bool ParseSize(const std::string& text, engine::Vec2i* out) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // The fourth conversion catches trailing text: "720x1280" fills three fields and passes, while
  // "720x1280px" fills a fourth and is refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  // Both bounds are inclusive, and the lower one also turns away negative sizes. The output is
  // written only after this check.
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  *out = {w, h};
  return true;
}

// A finite number in [0, max]; "nan", "inf" and values out of range are refused.
bool ParseNumber(const std::string& text, double* out, double max) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "5s" leaves end at the "s" and is
  // refused. Empty text needs its own test, because end then already points at the terminator and
  // the value would pass as 0. A number too large for a double comes back infinite and fails
  // isfinite.
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > max) return false;
  *out = v;
  return true;
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string* error, const std::string& message) {
  *error = message;
  return false;
}

// Only tells a path from the next option; the extension and the file itself are not looked at. A
// file whose name starts with a dash has to be given as "./-name.png".
bool IsPngPath(const std::string& s) { return !s.empty() && s[0] != '-'; }

}  // namespace

// The program's name in argv[0] is skipped, so argc must be at least 1. When an option with a
// value is repeated, the later one replaces the earlier.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Moves the caller's index onto the value, so the loop's own increment then steps past it. The
  // next word is taken as it stands, even if it begins with a dash.
  auto need = [&](size_t& i, const std::string& flag, std::string* value) {
    if (i + 1 >= args.size()) {
      *error = flag + " needs a value";
      return false;
    }
    *value = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    // Parsing goes on after this, so a mistake later on the line still makes the call fail.
    if (a == "--help" || a == "-h") {
      o->help = true;
    } else if (a == "--headless") {
      o->headless = true;
    } else if (a == "--screenshot") {
      if (!need(i, a, &o->screenshot)) return false;
    } else if (a == "--frames") {
      double n;
      if (!need(i, a, &v)) return false;
      // The order matters: n is set only when ParseNumber succeeds, and the floor test reads it
      // afterwards. "1e3" passes as 1000 and "2.5" is refused. The upper limit fits in an int, so
      // the cast below cannot overflow.
      if (!ParseNumber(v, &n, kMaxFrames) || n != std::floor(n))
        return Fail(error, "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
      o->frames = static_cast<int>(n);
    } else if (a == "--seconds") {
      if (!need(i, a, &v)) return false;
      if (!ParseNumber(v, &o->seconds, kMaxSeconds))
        return Fail(error, "--seconds needs a number of seconds from 0 to " + std::to_string(int(kMaxSeconds)));
    } else if (a == "--size") {
      engine::Vec2i s;
      if (!need(i, a, &v)) return false;
      if (!ParseSize(v, &s)) return Fail(error, "--size needs WIDTHxHEIGHT between 64 and 8192, e.g. 720x1280");
      o->size = s;
    } else if (a == "--device") {
      if (!need(i, a, &v)) return false;
      if (!engine::ParseDeviceClass(v, &o->device.device))
        return Fail(error, "--device must be phone, tablet or desktop");
    } else if (a == "--landscape") {
      // Sets a different field from --device, so the two combine in either order.
      o->device.landscape = true;
    } else if (a == "--lang") {
      if (!need(i, a, &o->lang)) return false;
    } else if (a == "--time-service") {
      if (!need(i, a, &o->time_service)) return false;
      if (o->time_service.rfind("http://", 0) != 0 && o->time_service.rfind("https://", 0) != 0)
        return Fail(error, "--time-service needs an http:// or https:// address");
    } else if (a == "--renderer") {
      if (!need(i, a, &v)) return false;
      if (v == "auto") o->renderer = RendererChoice::Auto;
      else if (v == "software") o->renderer = RendererChoice::Software;
      else if (v == "accelerated") o->renderer = RendererChoice::Accelerated;
      else return Fail(error, "--renderer must be auto, software or accelerated");
    } else if (a == "--redraw") {
      if (!need(i, a, &v)) return false;
      if (v == "changed") o->redraw_full = false;
      else if (v == "full") o->redraw_full = true;
      else return Fail(error, "--redraw must be changed or full");
    } else if (a == "--data-dir") {
      if (!need(i, a, &o->data_dir)) return false;
    } else if (a == "--assets") {
      if (!need(i, a, &o->assets_dir)) return false;
    } else if (a == "--script") {
      if (!need(i, a, &o->script)) return false;
    } else if (a == "--replay") {
      if (!need(i, a, &o->replay)) return false;
    } else if (a == "--board-demo") {
      o->board_demo = true;
      // Takes up to two paths, the mask first. If the next word is no path, the second test sees
      // the same word and fails too, so a colour picture is not taken without a mask. A third path
      // is left to the loop, which reports it as an unknown option.
      if (i + 1 < args.size() && IsPngPath(args[i + 1])) o->demo_mask = args[++i];
      if (i + 1 < args.size() && IsPngPath(args[i + 1])) o->demo_color = args[++i];
    } else if (a == "--demo-size") {
      double n;
      if (!need(i, a, &v)) return false;
      if (!ParseNumber(v, &n, 15) || (n != 5 && n != 10 && n != 15)) return Fail(error, "--demo-size must be 5, 10 or 15");
      o->demo_size = static_cast<int>(n);
    } else if (a == "--ab-cursor") {
      if (!need(i, a, &v)) return false;
      if (v != "on" && v != "off" && v != "out") return Fail(error, "--ab-cursor must be on, off or out");
      o->ab_cursor = v;
    } else if (a == "--ads") {
      if (!need(i, a, &v)) return false;
      // The settings are applied to a throwaway config just to find mistakes now; what is kept is
      // the text itself.
      host::TestAdNetworkConfig check;
      std::string why;
      if (!host::ApplyTestAdOverrides(v, &check, &why)) return Fail(error, why);
      o->ads = v;
    } else if (a == "--image-converter") {
      o->image_converter = true;
    } else if (a == "--haptics") {
      o->emulate_haptics = true;
    } else if (a == "--verbose") {
      o->verbose = true;
    } else if (a == "--notifications") {
      o->list_notifications = true;
    } else {
      *error = "unknown option '" + a + "' (see --help)";
      return false;
    }
  }
  return true;
}

}  // namespace nonogram::app
