/*
 * Turns the JSON configuration into a struct that starts from the defaults and is overwritten
 * member by member. Loading reads the file and leaves the rest to the parser. Errors inside the
 * parser travel as exceptions up to one catch, which turns them into a reason and nullopt, so a
 * caller never receives a half-filled configuration.
 */
#include "host/desktop/desktop_host_config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/atomic_file.h"

namespace host {

namespace {

using nlohmann::json;

// Copies member `key` of `obj` into `out` when present; throws on a wrong type.
template <class T>
void Read(const json& obj, const char* key, T& out) {
  auto it = obj.find(key);
  // A null member counts as absent and keeps the default. A value that cannot convert, such as
  // text for a bool, makes get throw, which ends the whole parse.
  if (it == obj.end() || it->is_null()) return;
  out = it->get<T>();
}

// Callers may pass a null error pointer when they do not want the reason.
void Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
}

}  // namespace

std::optional<DesktopHostConfig> ParseDesktopHostConfig(const std::string& json_text, std::string* error) {
  json doc = json::parse(json_text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    Fail(error, "the host configuration is not a JSON object");
    return std::nullopt;
  }
  DesktopHostConfig c;
  try {
    Read(doc, "product_name", c.product_name);
    Read(doc, "version_name", c.version_name);
    Read(doc, "version_code", c.version_code);
    Read(doc, "channel", c.channel);
    Read(doc, "package_id", c.package_id);
    Read(doc, "exit_dialog", c.exit_dialog);
    Read(doc, "ab_cursor", c.ab_cursor);
    // Sections are stricter than single members: an absent one is skipped, but a null one is not
    // an object and rejects the configuration.
    if (auto links = doc.find("links"); links != doc.end()) {
      if (!links->is_object()) throw std::runtime_error("\"links\" must be an object");
      Read(*links, "terms", c.terms_url);
      Read(*links, "privacy", c.privacy_url);
      Read(*links, "help", c.help_url);
      Read(*links, "more_games", c.more_games_url);
      Read(*links, "rate", c.rate_url);
      Read(*links, "support_email", c.support_email);
    }
    if (auto info = doc.find("app_info"); info != doc.end()) {
      if (!info->is_object()) throw std::runtime_error("\"app_info\" must be an object");
      for (auto& [key, value] : info->items()) {
        // The host answers app information as text, whatever the file wrote.
        c.app_info[key] = value.is_string() ? value.get<std::string>() : value.dump();
      }
    }
    if (auto ads = doc.find("ads"); ads != doc.end()) {
      if (!ads->is_object()) throw std::runtime_error("\"ads\" must be an object");
      Read(*ads, "fill", c.ads.fill);
      Read(*ads, "load_seconds", c.ads.load_seconds);
      Read(*ads, "fail_show", c.ads.fail_show);
      Read(*ads, "offline", c.ads.offline);
      Read(*ads, "video_seconds", c.ads.video_seconds);
      Read(*ads, "skip_seconds", c.ads.skip_seconds);
      Read(*ads, "retry_seconds", c.ads.retry_seconds);
    }
    if (auto sdk = doc.find("sdk_config"); sdk != doc.end()) {
      if (!sdk->is_object()) throw std::runtime_error("\"sdk_config\" must be an object");
      // Kept as text, not as fields, because the host hands it on whole; dump writes it compactly,
      // without the file's spacing.
      c.sdk_config_json = sdk->dump();
    }
  } catch (const std::exception& e) {
    Fail(error, std::string("bad host configuration: ") + e.what());
    return std::nullopt;
  }
  return c;
}

std::optional<DesktopHostConfig> LoadDesktopHostConfig(const std::filesystem::path& file, std::string* error) {
  std::string text, why;
  if (!engine::ReadWholeFile(file.string(), &text, nullptr, &why)) {
    Fail(error, "cannot read " + file.string() + ": " + why);
    return std::nullopt;
  }
  auto config = ParseDesktopHostConfig(text, error);
  // The parser has already stored its reason in error, so the file name is put in front of it
  // rather than replacing it.
  if (!config && error) *error = file.string() + ": " + *error;
  return config;
}

}  // namespace host
