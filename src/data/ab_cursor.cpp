#include "data/ab_cursor.h"

#include "data/game_data.h"

namespace nonogram {

const char* ABCursor::GroupName(EGroup group) {
  switch (group) {
    case EGroup::ab_cursor_out: return "ab_cursor_out";
    case EGroup::ab_cursor_on: return "ab_cursor_on";
    case EGroup::ab_cursor_off: return "ab_cursor_off";
  }
  return "ab_cursor_out";
}

std::optional<ABCursor::EGroup> ABCursor::ParseGroup(std::string_view name) {
  for (EGroup g : {EGroup::ab_cursor_out, EGroup::ab_cursor_on, EGroup::ab_cursor_off}) {
    const std::string_view full = GroupName(g);
    if (name == full || name == full.substr(std::string_view("ab_cursor_").size())) return g;
  }
  return std::nullopt;
}

void ABCursor::InitAbGroup(GameData& data) {
  if (initialised_) return;
  initialised_ = true;
  TrackingData& store = data.customParams();
  // The remote configuration would be asked for a group here; it has none for this test.
  if (store.GetText(kGroupKey).empty()) store.SetText(kGroupKey, GroupName(EGroup::ab_cursor_out));
  // A name this build does not know keeps the shipped group.
  group_ = ParseGroup(store.GetText(kGroupKey)).value_or(EGroup::ab_cursor_out);
}

void ABCursor::SetGroupForThisFolder(GameData& data, EGroup group) {
  data.customParams().SetText(kGroupKey, GroupName(group));
  group_ = group;
}

}  // namespace nonogram
