// Frames repainted only where they changed look exactly like full redraws:
// the game played through its screens (splash, menu, a board with its waves,
// a mistake, the win screen, a popup) with every frame drawn and compared.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/sdl_renderer.h"
#include "harness.h"

namespace nonogram::app::testing {
namespace {

class DamageRedraw {
 public:
  explicit DamageRedraw(Harness& h)
      : h_(h), renderer_(dynamic_cast<engine::SdlRenderer&>(h.frontend().renderer())) {}

  // Runs `script` as the main loop does, but draws every frame that changed and
  // compares it with a full redraw of the same frame.
  void Play(const std::string& source) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(ScriptRunner::Parse(source, &cmds, &error)) << error;
    ScriptRunner script(std::move(cmds));
    for (;;) {
      const auto status = script.Tick(h_.app());
      ASSERT_NE(status, ScriptRunner::Status::Failed) << script.error();
      if (status == ScriptRunner::Status::Finished) break;
      const double period = 1.0 / h_.runtime().target_frame_rate();
      h_.frontend().AdvanceVirtual(period);
      h_.runtime().Frame(period);
      if (!h_.runtime().NeedsDraw()) continue;
      h_.loop().DrawNow();
      ASSERT_TRUE(renderer_.ReadPixels(&repainted_));
      partial_ += !renderer_.stats().full_redraw;
      renderer_.RedrawShown();
      ASSERT_TRUE(renderer_.ReadPixels(&full_));
      ASSERT_EQ(repainted_.rgba.size(), full_.rgba.size());
      if (repainted_.rgba != full_.rgba) {
        int differing = 0;
        for (size_t i = 0; i < full_.rgba.size(); i += 4)
          differing += std::memcmp(&repainted_.rgba[i], &full_.rgba[i], 4) != 0;
        FAIL() << differing << " pixels differ in frame " << frames_ << " of:\n" << source;
      }
      ++frames_;
    }
  }
  int frames() const { return frames_; }
  int partial() const { return partial_; }

 private:
  Harness& h_;
  engine::SdlRenderer& renderer_;
  engine::PixelBuffer repainted_, full_;
  int frames_ = 0, partial_ = 0;
};

std::string Tap(int i, int width, double pause) {
  return "cell " + std::to_string(i % width) + " " + std::to_string(i / width) + "\nwait " + std::to_string(pause) +
         "\n";
}

TEST(DamageRedraw, EveryAnimatedFrameMatchesAFullRedraw) {
  for (bool tablet : {false, true}) {
    SCOPED_TRACE(tablet ? "tablet" : "phone");
    Harness h(DemoPicture(10),
              tablet ? engine::DeviceEmulation{engine::DeviceClass::Tablet, true}
                     : engine::DeviceEmulation{engine::DeviceClass::Phone, false},
              {}, Harness::Shows::Game);
    DamageRedraw check(h);
    check.Play("wait 2\nbutton ButtonSettings\nwait 1\nkey Escape\nwait 1\nbutton ButtonPlay\nwait 1\n"
               "button ButtonDifficulty0\nwait 1.5\n");
    if (::testing::Test::HasFatalFailure()) return;
    const nlohmann::json board = h.Dump()["board"];
    const std::string solution = board["solution"];
    const int width = board["size"][0];
    std::string moves;
    int filled = 0;
    for (size_t i = 0; i < solution.size(); ++i)
      if (solution[i] == '#') moves += Tap(static_cast<int>(i), width, ++filled <= 4 ? 0.6 : 0.05);
    const size_t empty = solution.find('#') == 0 ? solution.find_first_not_of('#') : 0;
    // A mistake first, then (on the phone) the picture solved and the win screen's animation.
    check.Play(Tap(static_cast<int>(empty), width, 2.2) + (tablet ? Tap(solution.find('#'), width, 0.6) : moves + "wait 5\n"));
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_GT(check.frames(), tablet ? 20 : 200);
    EXPECT_GT(check.partial(), check.frames() / 2);
  }
}

}  // namespace
}  // namespace nonogram::app::testing
