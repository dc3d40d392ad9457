#include "host/desktop/game_utils_host.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/log.h"
#include "host/host_classes.h"

namespace host {

namespace {

bool AllLetters(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isalpha(c)) return false;
  return !s.empty();
}

bool AllDigits(const std::string& s) {
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return !s.empty();
}

std::string Cased(std::string s, bool upper) {
  for (char& c : s) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                : std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string NormalizeLocale(const std::string& name) {
  // "de_DE.UTF-8@euro": the encoding and modifier say nothing about the language.
  std::string base = name.substr(0, name.find_first_of(".@"));
  if (base == "C" || base == "POSIX") return "en";

  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= base.size()) {
    size_t end = base.find_first_of("_-", start);
    if (end == std::string::npos) end = base.size();
    parts.push_back(base.substr(start, end - start));
    start = end + 1;
  }
  const std::string& language = parts[0];
  if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return "";

  std::string territory;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p.size() == 2 && AllLetters(p)) {
      territory = Cased(p, true);
      break;
    }
    if (p.size() == 3 && AllDigits(p)) {  // a region such as "es_419"
      territory = p;
      break;
    }
    if (p.size() == 4 && AllLetters(p)) continue;  // a script such as "Hans"
    return "";
  }
  std::string out = Cased(language, false);
  if (!territory.empty()) out += "_" + territory;
  return out;
}

std::string LocaleFromEnvironment(const EnvironmentLookup& environment) {
  if (environment) {
    // The POSIX order for the language of messages.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      std::optional<std::string> value = environment(var);
      if (!value || value->empty()) continue;
      std::string locale = NormalizeLocale(*value);
      if (!locale.empty()) return locale;
    }
  }
  return "en";
}

GameUtilsHost::GameUtilsHost(DesktopHostContext& context) : context_(context) {
  Define(names::kGetLocale, [this](const std::vector<HostValue>&) { return GetLocale(); });
  Define(names::kGetSafeArea, [this](const std::vector<HostValue>&) { return GetSafeArea(); });
  Define(names::kSetDarkTheme, [this](const std::vector<HostValue>& args) {
    const HostValue& on = ArgAt(args, 0);
    // The bar colour is the window manager's business on a desktop; the flag
    // is kept so the app (and tests) can see what the game asked for.
    context_.dark_theme = on.kind() == HostValueKind::Boolean ? on.AsBoolean() : on.AsInteger() != 0;
    return HostValue();
  });
  Define(names::kSetAppScreen, [this](const std::vector<HostValue>& args) {
    // A phone's ad SDK picks its placements by this name; the desktop shows
    // no ads, so the name is only kept and written to the log.
    context_.app_screen = FirstOfKind(args, HostValueKind::Text).AsText();
    engine::LogInfo("[GameUtils] app screen: " + context_.app_screen);
    return HostValue();
  });
  Define(names::kOpenZendesk, [this](const std::vector<HostValue>&) {
    if (context_.config.support_email.empty())
      engine::LogWarning("No support address configured for the desktop host");
    else
      OpenUrl(context_.launcher, "mailto:" + context_.config.support_email, "support");
    return HostValue();
  });
}

HostValue GameUtilsHost::GetLocale() const {
  if (!context_.locale_override.empty()) return HostValue::Text(context_.locale_override);
  return HostValue::Text(LocaleFromEnvironment(context_.environment));
}

HostValue GameUtilsHost::GetSafeArea() const {
  if (!context_.safe_area) {
    engine::LogWarning("The desktop host was asked for the safe area before the app provided it");
    return HostValue();
  }
  engine::Rect r = context_.safe_area();
  auto px = [](float v) { return static_cast<int64_t>(std::lround(v)); };
  nlohmann::json area = {{"x", px(r.x)}, {"y", px(r.y)}, {"width", px(r.w)}, {"height", px(r.h)}};
  return HostValue::Json(area.dump());
}

}  // namespace host
