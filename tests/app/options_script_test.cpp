// The command line and the script language: what is accepted, and the
// messages for what is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "engine/time/calendar.h"

namespace nonogram::app {
namespace {

// Stands in for main's argument list, with the program name at index 0. The arguments are taken by
// value because argv needs writable characters, and the pointers stay valid until this returns.
bool Parse(std::vector<std::string> args, Options* o, std::string* error) {
  std::vector<char*> argv{const_cast<char*>("nonogram")};
  for (auto& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

TEST(Options, AcceptsTheDocumentedFlags) {
  Options o;
  std::string error;
  // Switches such as --headless stand alone, while --board-demo takes the two values after it,
  // first the mask and then the color picture.
  ASSERT_TRUE(Parse({"--headless", "--screenshot", "a.png", "--frames", "3", "--device", "tablet", "--landscape",
                     "--lang", "fr", "--board-demo", "m.png", "c.png", "--size", "800x600"},
                    &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.device.device, engine::DeviceClass::Tablet);
  EXPECT_TRUE(o.device.landscape);
  EXPECT_EQ(o.lang, "fr");
  EXPECT_TRUE(o.board_demo);
  EXPECT_EQ(o.demo_mask, "m.png");
  EXPECT_EQ(o.demo_color, "c.png");
  ASSERT_TRUE(o.size.has_value());
  EXPECT_EQ(*o.size, (engine::Vec2i{800, 600}));
}

TEST(Options, RejectsMistakesWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message_part;
  };
  // The message depends on the kind of mistake. For --frames, 2.5, -1 and nan are refused as not
  // being whole numbers, while 1e10 is whole but above 100000000, so its message gives the range.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--frames", "2.5"}, "whole number"},
      {{"--device", "watch"}, "phone, tablet"},
      {{"--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"--renderer", "vulkan"}, "auto, software or accelerated"},
      {{"--redraw", "some"}, "changed or full"},
      {{"--demo-size", "7"}, "5, 10 or 15"},
      {{"--ab-cursor", "yes"}, "on, off or out"},
      // Numbers out of range are refused, not converted.
      {{"--frames", "1e10"}, "from 0 to 100000000"},
      {{"--frames", "-1"}, "whole number"},
      {{"--frames", "nan"}, "whole number"},
      {{"--seconds", "inf"}, "from 0 to 86400"},
      {{"--seconds", "1e30"}, "from 0 to 86400"},
  };
  // Options and error are new for each case, so a message left by one case cannot satisfy the
  // next.
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.args[0];
    EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
  }
}

TEST(Script, ParsesCommandsAndSkipsComments) {
  std::vector<ScriptCommand> cmds;
  std::string error;
  // The source has five lines: a comment, a blank one, then wait, tap and expect. The comment
  // after tap's numbers must not become a third argument.
  ASSERT_TRUE(ScriptRunner::Parse("# a comment\n\nwait 0.5\ntap 10 20  # trailing\nexpect board.states O?x ?\n",
                                  &cmds, &error))
      << error;
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].verb, "wait");
  EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"10", "20"}));
  // The text after the path is one argument, so a board state containing a space can be compared
  // whole.
  EXPECT_EQ(cmds[2].args, (std::vector<std::string>{"board.states", "O?x ?"})) << "the value keeps its spaces";
  EXPECT_EQ(cmds[2].line, 5);
}

TEST(Script, NamesTheLineOfAMistake) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\njump 3 4\n", "line 2: jump 3 4: unknown command 'jump'"},
      {"tap 1\n", "line 1: tap 1: wrong number of arguments"},
      {"cell a 2\n", "'a' is not a number"},
      {"focus maybe\n", "expected on or off"},
  };
  for (auto [source, message] : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(source, &cmds, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(Script, NumbersOutOfTheirRangeAreRefusedWhenTheScriptIsRead) {
  // Each kind of number has limits of its own. A drag of 0 steps is below the minimum of 1, while
  // 2.5 lies between the limits and fails for not being whole.
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1e30\n", "out of range for a wait in seconds (0 to 86400)"},
      {"wait -1\n", "out of range for a wait"},
      {"drag 0 0 10 10 2e9\n", "out of range for a number of steps (1 to 10000, whole)"},
      {"drag 0 0 10 10 0\n", "out of range for a number of steps"},
      {"drag 0 0 10 10 2.5\n", "whole"},
      {"cell 1e9 0\n", "out of range for a cell index"},
      {"dragcell 0 0 -3 0\n", "out of range for a cell index"},
      {"tap 1e30 0\n", "out of range for a screen position"},
  };
  for (auto [source, message] : cases) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(source, &cmds, &error)) << source;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::vector<ScriptCommand> cmds;
  std::string error;
  // The upper limits themselves are accepted, 86400 seconds and 10000 steps, and a tap may have a
  // negative position, unlike a cell index.
  EXPECT_TRUE(ScriptRunner::Parse("wait 86400\ndrag 0 0 10 10 10000\ntap -5 20\n", &cmds, &error)) << error;
}

TEST(Script, ErrorMessagesShowAShortenedEscapedLine) {
  // Two control characters come first, then ten million letters, so a message quoting the line in
  // full would far exceed the 300 characters checked below.
  const std::string line = "jump \x1b[2J\x07" + std::string(10'000'000, 'z');
  std::vector<ScriptCommand> cmds;
  std::string error;
  ASSERT_FALSE(ScriptRunner::Parse(line + "\n", &cmds, &error));
  EXPECT_LT(error.size(), 300u);
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
  // Control characters are written out as visible text, so byte 0x1b becomes a backslash followed
  // by x1b. The letters after them are cut off with dots, and the reason still follows.
  EXPECT_NE(error.find("jump \\x1b[2J\\x07zzz"), std::string::npos) << error;
  EXPECT_NE(error.find("...: unknown command"), std::string::npos) << error;
  // A line with nothing to cut or escape comes back unchanged.
  EXPECT_EQ(ShortenLine("short"), "short");
}

TEST(Script, DumpPathsReadObjectsAndArrays) {
  // In a path, dots separate the steps; a step is a key in an object or an index from 0 in an
  // array.
  const std::string dump = R"({"screens":{"top":"Game","stack":["Main Menu","Game"]},
                               "board":{"lines":[{"complete":true,"clue":[1,2]}],"size":[5,5]}})";
  // Text comes back without its JSON quotes, whereas an array, as in the clue below, comes back as
  // compact JSON.
  EXPECT_EQ(LookupDumpPath(dump, "screens.top"), "Game");
  EXPECT_EQ(LookupDumpPath(dump, "screens.stack.0"), "Main Menu");
  EXPECT_EQ(LookupDumpPath(dump, "board.lines.0.complete"), "true");
  EXPECT_EQ(LookupDumpPath(dump, "board.lines.0.clue"), "[1,2]");
  EXPECT_EQ(LookupDumpPath(dump, "board.size.1"), "5");
  // A path that leads nowhere gives no value instead of an error: index 3 in an array of one line,
  // a step below a text, or a dump that is not JSON.
  EXPECT_FALSE(LookupDumpPath(dump, "board.lines.3").has_value());
  EXPECT_FALSE(LookupDumpPath(dump, "screens.top.x").has_value());
  EXPECT_FALSE(LookupDumpPath("not json", "a").has_value());
}

}  // namespace
}  // namespace nonogram::app

namespace nonogram::app {
namespace {

TEST(Script, ClockJumpsAreShiftsWithAUnitOrLocalDates) {
  // For a shift, seconds is the signed distance, so +0.5d is 0.5 * 86400 = 43200. For a date it is
  // that moment's wall time.
  struct Case {
    const char* text;
    bool relative;
    double seconds;
  } good[] = {
      {"+3d", true, 3 * 86400}, {"-2h", true, -7200}, {"+90m", true, 5400}, {"+30s", true, 30},
      {"+0.5d", true, 43200},   {"2027-01-05T09:00", false, engine::CivilTime{2027, 1, 5, 9}.WallSeconds()},
  };
  for (const Case& c : good) {
    auto jump = ParseCalendarJump(c.text);
    ASSERT_TRUE(jump) << c.text;
    EXPECT_EQ(jump->relative, c.relative) << c.text;
    EXPECT_DOUBLE_EQ(jump->seconds, c.seconds) << c.text;
  }
  // These lack a sign, a unit or a number, use an unknown unit, go too far, or name a day that
  // January does not have.
  for (const char* bad : {"3d", "+3", "+3w", "+d", "+1e30d", "2027-01-32", "tomorrow"}) {
    EXPECT_FALSE(ParseCalendarJump(bad)) << bad;
    std::vector<ScriptCommand> cmds;
    std::string error;
    // The clock command refuses the same texts while the script is read, before any of its
    // commands run.
    EXPECT_FALSE(ScriptRunner::Parse(std::string("clock ") + bad + "\n", &cmds, &error)) << bad;
    EXPECT_NE(error.find("expected a shift"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace nonogram::app
