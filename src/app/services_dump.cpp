/*
 * Gathers lifecycle, dialog and server-time values from the live services into one compact JSON
 * string. Values are read through getters when the call is made, so the result is a snapshot. A
 * part whose service object is null is left out entirely, so readers must test for its key.
 */
#include "app/services_dump.h"

#include <nlohmann/json.hpp>

#include "app/desktop_services_overlay.h"
#include "app/game_services.h"
#include "engine/runtime/runtime.h"
#include "engine/time/calendar.h"
#include "engine/time/date_format.h"
#include "services/tavi_utils.h"
#include "services/time_info.h"

namespace nonogram::app {

std::string DescribeServicesJson(GameServices& services, engine::Runtime& runtime) {
  using nlohmann::json;
  const engine::AppLifecycle& life = runtime.lifecycle();
  json out;
  json lifecycle = {{"state", engine::AppStateName(life.state())},
                    {"focused", life.focused()},
                    {"backgrounded", life.backgrounded_count()}};
  // The state the demo object last recorded sits beside the runtime's own state, so a script can
  // compare the two.
  if (TaviUtilsDemoClassic* demo = services.graph().tavi_demo())
    lifecycle["listener"] = StateName(demo->last_app_state());
  out["lifecycle"] = lifecycle;
  out["local_time"] = engine::FormatRoundTrip(runtime.clock().LocalNow());
  out["host_dialog"] = services.services_overlay().open_name();
  if (TaviUtilsAndroid* utils = services.graph().tavi_utils()) out["rate_dialog"] = utils->last_rate_dialog_state();
  if (TimeInfo* time = services.graph().time_info()) {
    // The cast makes the seconds left a JSON integer, whatever arithmetic type the getter returns.
    out["server_time"] = {
        {"service", time->web_service_url()},
        {"fetched", time->IsDataFetched()},
        {"waiting", time->waiting()},
        {"now", engine::FormatRoundTrip(engine::CivilFromWallSeconds(time->GetCurrentDateTime()), engine::ZoneMark::None)},
        {"week", time->GetCurrentWeekRangeString()},
        {"previous_week", time->GetPreviousWeekRangeString()},
        {"tournament_seconds_left", static_cast<int64_t>(time->GetTournamentTimeleft())},
    };
  }
  return out.dump();
}

}  // namespace nonogram::app
