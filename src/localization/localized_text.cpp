/*
 * Keeps a label showing the translation of its key. A new key or a call to SetLocalizationDirty
 * ends in Refresh, which runs at once while the component is live and otherwise waits behind the
 * dirty flag until OnEnable. Awake joins the manager's list and OnDestroy leaves it. The two
 * components differ only in which label they hand back and in what an empty key does to it.
 */
#include "localization/localized_text.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene_object.h"
#include "localization/text_case.h"

namespace nonogram {

namespace {

// Puts the translation of `key` into `label` as the options ask; returns the
// translation as tagged, before upper-casing.
std::string ShowTranslation(engine::Label& label, const std::string& key, const LocalizedTextOptions& options) {
  const std::string translation = LocalizationManager::GetTranslation(key);
  std::string localized = options.tagged_text ? LocalizationManager::GetTagsProcessed(translation) : translation;
  // The script hint picks the glyph forms of CJK texts (Japanese or Chinese).
  const std::string language = LocalizationManager::TextLanguage();
  // An empty language name leaves the hint the label already has.
  if (!language.empty()) label.set_language(language);
  label.SetText(options.set_to_upper ? ToUpperText(localized) : localized);
  // The check compares the rectangle with the label's preferred width, so the new text has to be
  // in place first.
  if (options.allow_became_best_fit) LocalizedText::CheckWantBestFit(label);
  return localized;
}

}  // namespace

// ---- LocalizationBinding ----

LocalizationBinding::LocalizationBinding(const LocalizationBinding& other)
    : ILocalizable(other),
      empty_key_(other.empty_key_),
      key_(other.key_),
      options_(other.options_),
      localized_string_(other.localized_string_) {}

// Unbind can run twice, in OnDestroy and again here, so unregistering has to accept a binding that
// has already left the list.
LocalizationBinding::~LocalizationBinding() { Unbind(); }

void LocalizationBinding::SetLocalizationKey(const std::string& key) {
  // Setting the same key again does not refresh, so it does not bring back a translation that
  // SetText has replaced.
  if (key == key_) return;
  key_ = key;
  SetLocalizationDirty();
}

void LocalizationBinding::SetLocalizationDirty() {
  if (IsBindingLive())
    Refresh();
  else
    is_dirty_ = true;
}

void LocalizationBinding::SetText(std::string_view format, const std::vector<std::string>& args) {
  // This bypasses the key: localized_string_ keeps the last translation, and the next refresh may
  // overwrite the formatted text.
  if (engine::Label* label = BoundLabel()) label->SetText(FormatText(format, args));
}

void LocalizationBinding::Bind() {
  LocalizationManager::RegisterLocalizable(this);
  // Before the manager is initialised nothing is marked dirty here; the first refresh then depends
  // on a later SetLocalizationDirty call.
  if (LocalizationManager::IsInited()) SetLocalizationDirty();
}

void LocalizationBinding::RefreshIfDirty() {
  if (is_dirty_) Refresh();
}

void LocalizationBinding::Unbind() { LocalizationManager::UnregisterLocalizable(this); }

void LocalizationBinding::Refresh() {
  // Cleared before the early returns, so a kept text or a missing label does not leave a refresh
  // waiting.
  is_dirty_ = false;
  // Neither the label nor localized_string_ is touched, so emptying a key that was already shown
  // leaves its last translation visible.
  if (key_.empty() && empty_key_ == EmptyKey::KeepText) return;  // the authored text stays
  engine::Label* label = BoundLabel();
  if (!label) return;
  // An empty key translates to the empty text: the label is blanked.
  localized_string_ = ShowTranslation(*label, key_, options_);
}

// ---- LocalizedText ----

LocalizedText::LocalizedText(std::string authored_text, LocalizedTextOptions options)
    : Cloneable(std::move(authored_text)), LocalizationBinding(EmptyKey::KeepText, std::string(), options) {}

void LocalizedText::CheckWantBestFit(engine::Label& text) {
  const float width = text.object().rect().size().x;
  // A text exactly as wide as the rectangle counts as fitting. Best fit is only ever turned on
  // here, so a shorter text later does not turn it off.
  if (width >= text.preferred_width()) return;
  text.set_best_fit(true);
  // The minimum is capped at the font size so the range cannot be inverted: size 40 with minimum
  // 10 gives 10 to 40, with minimum 50 it gives 40 to 40.
  text.set_best_fit_range(std::min(text.best_fit_min(), text.font_size()), text.font_size());
}

void LocalizedText::Awake() { Bind(); }

void LocalizedText::OnEnable() {
  Label::OnEnable();
  RefreshIfDirty();
}

void LocalizedText::OnDestroy() {
  Unbind();
  Label::OnDestroy();
}

// ---- LocalizedReferredText ----

LocalizedReferredText::LocalizedReferredText(std::string key, LocalizedTextOptions options)
    : LocalizationBinding(EmptyKey::Blank, std::move(key), options) {}

// The cached label and its search flag start from their defaults, so the copy does not write into
// the source's label.
LocalizedReferredText::LocalizedReferredText(const LocalizedReferredText& other)
    : Cloneable(other), LocalizationBinding(other) {}

engine::Label* LocalizedReferredText::Text() {
  // A failed search is remembered too, so a label added to the object after the first call is not
  // found.
  if (!label_searched_) {
    label_ = object().GetComponent<engine::Label>();
    label_searched_ = true;
  }
  return label_;
}

void LocalizedReferredText::Awake() { Bind(); }

void LocalizedReferredText::OnEnable() { RefreshIfDirty(); }

void LocalizedReferredText::OnDestroy() { Unbind(); }

// ---- SetLocalizationKey and helpers ----

void SetLocalizationKey(engine::Label& text, const std::string& key) {
  // A LocalizedText takes precedence: a LocalizedReferredText on the same object then keeps its
  // key.
  if (auto* localized = dynamic_cast<LocalizedText*>(&text)) {
    localized->SetLocalizationKey(key);
  } else if (auto* referred = text.object().GetComponent<LocalizedReferredText>()) {
    referred->SetLocalizationKey(key);
  }
}

// Scans once from left to right and never rescans inserted arguments. "{0}/{1} {x}" with "3" and
// "10" gives "3/10 {x}".
std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // At most six digits are read, which keeps index from overflowing; a seventh digit fails the
      // brace test below. The cast is needed because isdigit is undefined for negative char
      // values.
      while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])) && j - i <= 6)
        index = index * 10 + static_cast<size_t>(format[j++] - '0');
      // The first test rejects "{}", the last one leaves a placeholder without an argument as
      // written.
      if (j > i + 1 && j < format.size() && format[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    // Only one character is copied after a failed match, so a placeholder right behind a stray
    // brace still works: "{{0}" with "a" gives "{a".
    out += format[i++];
  }
  return out;
}

}  // namespace nonogram
