// The device's language, asked of the host's game-utility class.
#pragma once

#include <string>

namespace host {
class HostBridge;
}

namespace nonogram {

// The device-language bridge of the localisation.
class LumoraLocalization {
 public:
  // Asks through `bridge`, which must outlive this object.
  explicit LumoraLocalization(host::HostBridge& bridge) : bridge_(bridge) {}

  // The host's "GetLocale" answer ("pt_BR", "en"). A host without the
  // game-utility class, or one that answers nothing, gives "en": an empty
  // code would match the first column of any header, whatever it holds.
  std::string GetLanguageCode() const;

 private:
  host::HostBridge& bridge_;
};

}  // namespace nonogram
