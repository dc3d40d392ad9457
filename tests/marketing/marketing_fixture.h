// A Marketing front on test doubles: a recording host, a virtual clock with
// its scheduler, a preference store in a temporary folder, and settable
// views of the game data, the screen stack and the play session.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"
#include "host/host_classes.h"
#include "host/host_test_support.h"
#include "host/recording_host.h"
#include "marketing/lumora_analytics.h"
#include "marketing/marketing.h"

namespace nonogram::testing {

// Game data whose every answer the test sets.
class FakeGame : public GameFacts {
 public:
  int Difficulty() const override { return difficulty; }
  int Attempts(const std::string& level_id) const override {
    auto it = attempts.find(level_id);
    return it == attempts.end() ? 0 : it->second;
  }
  void AddAttempt(const std::string& level_id) override { ++attempts[level_id]; }
  bool IsCursorControl() const override { return cursor_control; }
  bool IsHeartlessMode() const override { return heartless; }
  int Progress() const override { return progress; }
  bool IsSoundOn() const override { return sound_on; }

  int difficulty = 0;
  std::map<std::string, int> attempts;
  bool cursor_control = false;
  bool heartless = false;
  int progress = 0;
  bool sound_on = true;
};

// A screen stack of names, bottom first.
class FakeScreens : public ScreenStackFacts {
 public:
  bool IsInStack(const std::string& name) const override {
    for (const std::string& s : stack)
      if (s == name) return true;
    return false;
  }
  std::string TopScreen() const override { return stack.empty() ? std::string() : stack.back(); }
  std::vector<std::string> stack;
};

// A play session on a level (or the tutorial's controller on a step).
class FakeSession : public SessionFacts {
 public:
  std::string LevelId() const override { return level_id; }
  bool IsHeartlessMode() const override { return heartless; }
  bool IsTutorial() const override { return tutorial; }
  float SolvedFraction(bool dots) const override { return dots ? dots_fraction : cross_fraction; }
  int LivesLeft() const override { return lives; }
  double LevelDuration() const override { return duration; }
  bool IsDotMode() const override { return dot_mode; }
  int WrongCount() const override { return wrong; }
  std::string SomeSolvedLineDescription() const override { return solved_line; }
  std::string TutorialStepName() const override { return step_name; }

  std::string level_id = "cat";
  bool heartless = false;
  bool tutorial = false;
  float dots_fraction = 0;
  float cross_fraction = 0;
  int lives = 3;
  double duration = 0;
  bool dot_mode = true;
  int wrong = 0;
  std::string solved_line;
  std::string step_name;
};

// One event as the analytics plugin received it.
struct SentEvent {
  int64_t systems = 0;
  std::string name;
  std::optional<std::string> json;  // none: sent without parameters
  // The parameters read back from the JSON (an empty object when there were none).
  nlohmann::ordered_json params() const {
    return json ? nlohmann::ordered_json::parse(*json) : nlohmann::ordered_json::object();
  }
};

class MarketingFixture : public ::testing::Test {
 protected:
  static constexpr double kUtcAtStart = 1700000000.0;

  MarketingFixture() { clock.set_utc_at_start(kUtcAtStart); }
  ~MarketingFixture() override {
    // The switch is process-wide; a test that set it must not silence the next.
    MasterSwitch::SetActivityDisabled(false);
  }

  // Makes the front (with `table`, or the game's full table).
  Marketing& Make(std::optional<EventTable> table = std::nullopt) {
    MarketingServices services{prefs, scheduler, clock, analytics, game};
    marketing = table ? std::make_unique<Marketing>(services, std::move(*table))
                      : std::make_unique<Marketing>(services);
    marketing->SetScreenStack(&screens);
    marketing->SetScreenReporter([this](const std::string& name) { reported_screens.push_back(name); });
    return *marketing;
  }

  // Runs frames of `step` real seconds until `seconds` have passed.
  void Advance(double seconds, double step = 0.01) {
    for (double done = 0; done + 1e-9 < seconds; done += step) {
      clock.Advance(step);
      scheduler.Update();
    }
  }

  // Every event the analytics plugin received, oldest first.
  std::vector<SentEvent> Sent() const {
    std::vector<SentEvent> out;
    for (const host::RecordedCall& call : host.CallsTo(host::names::kAnalyticsPlugin, host::names::kAnalyticsSendEvent)) {
      SentEvent e;
      e.systems = call.args.at(0).AsInteger(-1);
      e.name = call.args.at(1).AsText();
      if (!call.args.at(2).is_none()) {
        EXPECT_EQ(call.args.at(2).kind(), host::HostValueKind::Json) << "parameters travel as JSON";
        e.json = call.args.at(2).AsText();
      }
      out.push_back(e);
    }
    return out;
  }
  // The names of the events sent, oldest first.
  std::vector<std::string> SentNames() const {
    std::vector<std::string> out;
    for (const SentEvent& e : Sent()) out.push_back(e.name);
    return out;
  }

  // The stored value of an analytics counter, as the preference store holds it.
  int StoredInt(const std::string& key) const { return prefs.GetInt(std::string(Marketing::kDataPrefix) + key); }
  std::string StoredText(const std::string& key) const {
    return prefs.GetString(std::string(Marketing::kDataPrefix) + key);
  }

  host::testing::TempDir temp;
  engine::Clock clock;
  engine::Scheduler scheduler{clock};
  engine::PreferenceStore prefs{(temp.path() / "prefs.json").string()};
  host::RecordingHost host;
  LumoraAnalytics analytics{host};
  FakeGame game;
  FakeScreens screens;
  FakeSession session;
  std::vector<std::string> reported_screens;
  std::unique_ptr<Marketing> marketing;
};

}  // namespace nonogram::testing
