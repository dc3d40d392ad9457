// The host's game-utility class on a desktop: the device's language, the
// screen's safe area, the system-bar theme switch, the screen reported for
// ads and the support contact.
#pragma once

#include <string>

#include "host/desktop/desktop_host_context.h"
#include "host/desktop/host_class_handler.h"

namespace host {

// Answers the game-utility class's calls from the desktop's facts.
class GameUtilsHost : public HostClassHandler {
 public:
  explicit GameUtilsHost(DesktopHostContext& context);

 private:
  HostValue GetLocale() const;
  HostValue GetSafeArea() const;
  DesktopHostContext& context_;
};

// Brings a locale name to the POSIX form the game uses: "pt_BR" when a
// territory is given, else the plain language ("en"). Accepts encodings and
// modifiers ("de_DE.UTF-8@euro"), dashes ("pt-BR"), any letter case and a
// script part ("zh-Hans-CN" gives "zh_CN"); "C" and "POSIX" mean "en".
// Gives "" for text that is not a locale name.
std::string NormalizeLocale(const std::string& name);

// The language of the user's messages: the first of LC_ALL, LC_MESSAGES and
// LANG that is set to a locale name, normalised; "en" when none is.
std::string LocaleFromEnvironment(const EnvironmentLookup& environment);

}  // namespace host
