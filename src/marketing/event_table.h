// The table of known analytics events: for each name, the back ends that
// receive it and the function that fills in its parameters. The table is
// built once when the analytics front is made; a name that is not in it is
// never sent. Each group of events lives in its own file and adds one entry
// per event, so a new event is one line in its group.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "marketing/event_params.h"
#include "marketing/event_subject.h"
#include "marketing/lumora_analytics.h"

namespace nonogram {

class Marketing;

// The parameter key whose value, when a parameter function sets it, is the
// name the event is sent under instead; an empty value suppresses the event.
inline constexpr char kEventNameReplacementKey[] = "__evtkeytochangetoken";

// Fills an event's parameters (an empty map to begin with) from the subject and the front's counters.
using EventFunction = std::function<void(Marketing& marketing, EventParams& params, const EventSubject& subject)>;

// One known event.
class EventConfig {
 public:
  // Every event reaches Adjust, whatever else `systems` names.
  explicit EventConfig(int systems = LumoraAnalyticsSystems::EventOptionFirebase, EventFunction prepare = {})
      : type_(systems | LumoraAnalyticsSystems::EventOptionAdjust), prepare_(std::move(prepare)) {}

  // The back ends (LumoraAnalyticsSystems flags).
  int Type() const { return type_; }
  // The parameter function, possibly empty.
  const EventFunction& PrepareProcess() const { return prepare_; }

 private:
  int type_;
  EventFunction prepare_;
};

// Event name → its configuration.
using EventTable = std::map<std::string, EventConfig>;

// The game's full table.
EventTable DefaultEventTable();

// The groups of the table, each in its own file.
// Tutorial events (event_table_tutorial.cpp).
void AddTutorialEvents(EventTable& table);
// Play screen events, about the play session (event_table_play.cpp).
void AddPlayEvents(EventTable& table);
// Menu and settings events (event_table_menu.cpp).
void AddMenuEvents(EventTable& table);
// System and milestone events, which carry no parameters (event_table.cpp).
void AddSystemEvents(EventTable& table);

}  // namespace nonogram
