// Building the localisation front end the way the game data's start-up
// needs it: one object that owns the table provider, the device-language
// bridge and the manager over them.
#pragma once

#include <memory>
#include <string>

#include "localization/csv_localisation_provider.h"
#include "localization/localization_manager.h"

namespace host {
class HostBridge;
}

namespace nonogram {

// A manager over a CSV table whose provider and device bridge live exactly as
// long as the returned pointer. `bridge` answers the device language and must
// outlive it; `app_name` gives "{app_name}" (the SDK proxy's application name).
// Not initialised yet: call Init() on it.
std::shared_ptr<LocalizationManager> MakeLocalization(std::string csv, host::HostBridge& bridge,
                                                      CsvLocalisationProvider::AppNameSource app_name);

}  // namespace nonogram
