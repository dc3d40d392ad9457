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

void ABCursor::InitAbGroup(GameData& data) {
  if (initialised_) return;
  initialised_ = true;
  TrackingData& store = data.customParams();
  // The remote configuration would be asked for a group here; it has none for this test.
  if (store.GetText(kGroupKey).empty()) store.SetText(kGroupKey, GroupName(EGroup::ab_cursor_out));
}

}  // namespace nonogram
