/*
 * Bundles provider, device bridge and manager into one shared allocation and hands out a pointer
 * to the manager alone.
 */
#include "localization/localization_setup.h"

#include <utility>

#include "localization/lumora_localization.h"

namespace nonogram {

namespace {

// Member order matters: the manager goes first, while its provider still exists.
struct LocalizationBundle {
  LocalizationBundle(std::string csv, host::HostBridge& bridge, CsvLocalisationProvider::AppNameSource app_name)
      : provider(std::move(csv), std::move(app_name)), device(bridge), manager(provider, device) {}
  CsvLocalisationProvider provider;
  LumoraLocalization device;
  LocalizationManager manager;
};

}  // namespace

std::shared_ptr<LocalizationManager> MakeLocalization(std::string csv, host::HostBridge& bridge,
                                                      CsvLocalisationProvider::AppNameSource app_name) {
  auto bundle = std::make_shared<LocalizationBundle>(std::move(csv), bridge, std::move(app_name));
  // The aliasing constructor shares ownership of the whole bundle while pointing at its manager,
  // so the provider and device the manager refers to last until the final copy of this pointer
  // goes.
  return std::shared_ptr<LocalizationManager>(bundle, &bundle->manager);
}

}  // namespace nonogram
