// Labels that show a localisation key's text: LocalizedText is a label that
// localises itself, LocalizedReferredText a companion that localises the
// label on its own object. Both share one LocalizationBinding, so both
// refresh when their key changes or a language is loaded, at once while
// active and otherwise when next enabled.
//
// Sections: shared settings · LocalizationBinding · LocalizedText ·
// LocalizedReferredText · SetLocalizationKey and helpers.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/label.h"
#include "localization/localization_manager.h"

namespace nonogram {

// ---- Shared settings -------------------------------------------------------

// How a localised text presents its translation; authored with the text and
// applied at its next refresh.
struct LocalizedTextOptions {
  bool set_to_upper = false;            // show the text in capitals
  bool tagged_text = false;             // turn "<o>"/"<g>" highlight tags into colours
  bool allow_became_best_fit = false;   // switch to best fit when the text is too wide
};

// ---- LocalizationBinding -----------------------------------------------------

// What both localised texts share: the key, the options, the last
// translation, the dirty flag and the place in the manager's list. The
// component says where the translation goes and whether it is live.
class LocalizationBinding : public ILocalizable {
 public:
  // What a refresh does when the key is empty.
  enum class EmptyKey { KeepText, Blank };

  ~LocalizationBinding() override;

  // The key whose translation is shown.
  const std::string& LocalizationKey() const { return key_; }
  // A different key marks the text dirty.
  void SetLocalizationKey(const std::string& key);
  // The last translation, colour-tagged but before upper-casing.
  const std::string& LocalizedString() const { return localized_string_; }
  // Whether a refresh is waiting for the text to be enabled.
  bool IsLocalizationDirty() const { return is_dirty_; }
  // Refreshes now when live, otherwise when next enabled.
  void SetLocalizationDirty() override;

  const LocalizedTextOptions& options() const { return options_; }
  void set_options(const LocalizedTextOptions& options) { options_ = options; }

  // Shows `format` with "{0}", "{1}", ... replaced by `args`, without lookup.
  void SetText(std::string_view format, const std::vector<std::string>& args);

 protected:
  LocalizationBinding(EmptyKey emptyKey, std::string key, LocalizedTextOptions options)
      : empty_key_(emptyKey), key_(std::move(key)), options_(options) {}
  // Copies the settings and the last translation; the copy registers itself when bound.
  LocalizationBinding(const LocalizationBinding& other);
  LocalizationBinding& operator=(const LocalizationBinding&) = delete;

  // The component awakes: joins the manager's list and refreshes once texts are loaded.
  void Bind();
  // The component is enabled: a waiting refresh happens now.
  void RefreshIfDirty();
  // The component goes: leaves the manager's list.
  void Unbind();

  // Whether the component is active and enabled.
  virtual bool IsBindingLive() const = 0;
  // The label the translation goes into; nullptr when there is none.
  virtual engine::Label* BoundLabel() = 0;

 private:
  void Refresh();

  const EmptyKey empty_key_;
  std::string key_;
  LocalizedTextOptions options_;
  std::string localized_string_;
  bool is_dirty_ = false;
};

// ---- LocalizedText ---------------------------------------------------------

// A label whose text is the translation of its key. With an empty key it
// keeps the text it was authored with.
class LocalizedText : public engine::Cloneable<LocalizedText, engine::Label>, public LocalizationBinding {
 public:
  // A label showing `authored_text` until a key is set.
  LocalizedText() : LocalizationBinding(EmptyKey::KeepText, std::string(), {}) {}
  explicit LocalizedText(std::string authored_text, LocalizedTextOptions options = {});
  LocalizedText(const LocalizedText& other) = default;

  using engine::Label::SetText;
  using LocalizationBinding::SetText;

  // Turns on best fit, with the current font size as the largest size, when
  // the label's rectangle is narrower than its text.
  static void CheckWantBestFit(engine::Label& text);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool IsBindingLive() const override { return IsActiveAndEnabled(); }
  engine::Label* BoundLabel() override { return this; }
};

// ---- LocalizedReferredText -------------------------------------------------

// Localises the label on its own object (found once and kept). With an empty
// key a refresh blanks the label.
class LocalizedReferredText : public engine::Cloneable<LocalizedReferredText>, public LocalizationBinding {
 public:
  LocalizedReferredText() : LocalizationBinding(EmptyKey::Blank, std::string(), {}) {}
  explicit LocalizedReferredText(std::string key, LocalizedTextOptions options = {});
  // Copies the settings; the copy finds its own object's label.
  LocalizedReferredText(const LocalizedReferredText& other);

  // The label this component drives; nullptr when its object has none.
  engine::Label* Text();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool IsBindingLive() const override { return IsActiveAndEnabled(); }
  engine::Label* BoundLabel() override { return Text(); }

  engine::Label* label_ = nullptr;
  bool label_searched_ = false;
};

// ---- SetLocalizationKey and helpers ----------------------------------------

// Puts a key into any label: a LocalizedText takes it itself, otherwise a
// LocalizedReferredText on the label's object does; a plain label is left alone.
void SetLocalizationKey(engine::Label& text, const std::string& key);

// `format` with every "{i}" replaced by args[i]; other braces stay as they are.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

}  // namespace nonogram
