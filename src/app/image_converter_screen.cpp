// The developer screen's tree (layout units of the phone reference, from the top):
//
//   Image Converter     canvas, input receiver, page background
//     Title, Subtitle
//     Source, Destination   cards: caption, the folder ("Path"), a hint, "ButtonChangeSrc"/"ButtonChangeDst"
//     Format                card: "ToggleFormat" over it, its texts and the switch
//     ButtonGenerate
//     Status                what the last run did
#include "app/image_converter_screen.h"

#include <cctype>

#include "engine/gfx/shape.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_receiver.h"
#include "localization/localized_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

namespace nonogram::app {

namespace {

using engine::SceneObject;
using engine::Vec2;

// Cards, title, subtitle and status all share this width, which leaves one page margin on either
// side of the reference screen.
constexpr float kWidth = theme::kReferenceWidth - 2 * theme::kPageMargin;
constexpr float kFolderCardHeight = 300;
constexpr float kFormatCardHeight = 190;
constexpr float kChangeWidth = 260, kChangeHeight = 110;

// Places `obj` with its top edge `from_top` below the parent's top, centred across.
void PlaceFromTop(SceneObject& obj, float from_top, Vec2 size) {
  // The anchor and the pivot are both top centre and y grows upwards, hence the minus sign.
  // Because the pivot is the top edge, the height doesn't shift the start: the title placed at 70
  // with height 110 ends at 180, exactly where the subtitle begins.
  Place(obj, {0.5f, 1}, {0, -from_top}, size, Vec2{0.5f, 1});
}

// Makes an empty text centred on `at`, so callers that want a left edge at x pass x plus half the
// width. The words are set afterwards by the caller.
LocalizedText* Text(SceneObject& parent, const std::string& name, theme::TextRole role, Vec2 size, Vec2 at,
                    engine::Color color, engine::HAlign align = engine::HAlign::Left) {
  LocalizedText* text = MakeText(parent, name, "", role, size);
  text->object().rect().set_anchored_position(at);
  text->set_alignment(align, engine::VAlign::Middle);
  text->set_color(color);
  return text;
}

// The character a key name types into a folder, or 0.
char TypedChar(const engine::KeyPress& key) {
  if (key.ctrl || key.alt) return 0;
  // Has to come before the length test, which turns away every key name longer than one character.
  if (key.key == "Space") return ' ';
  if (key.key.size() != 1) return 0;
  const char c = key.key[0];
  // The cast matters because the ctype functions are undefined for negative char values. Shift
  // alone decides the case, whichever case the key name uses: "A" without shift types 'a', "a"
  // with shift types 'A'.
  if (std::isalpha(static_cast<unsigned char>(c))) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key.shift ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower))) : lower;
  }
  // Only these two keys have a shifted form here, and any other printable non-letter is typed as
  // it stands, so shift with "1" still gives '1'.
  if (key.shift && c == '-') return '_';
  if (key.shift && c == '`') return '~';
  return std::isprint(static_cast<unsigned char>(c)) ? c : 0;
}

}  // namespace

std::unique_ptr<ImageConverterScreen> ImageConverterScreen::Create(engine::Runtime& runtime,
                                                                   engine::PreferenceStore& prefs,
                                                                   const std::string& data_dir,
                                                                   bool use_desktop_picker) {
  std::unique_ptr<ImageConverterScreen> screen(new ImageConverterScreen(runtime, use_desktop_picker));
  // The constructor has already settled whether there is a desktop picker, which Build needs for
  // the hint texts.
  screen->Build(prefs, data_dir);
  return screen;
}

ImageConverterScreen::ImageConverterScreen(engine::Runtime& runtime, bool use_desktop_picker) : rt_(runtime) {
  if (use_desktop_picker) {
    desktop_ = std::make_unique<DesktopFolderPicker>();
    // From here on a null desktop_ means the folder is typed on the screen; the other methods test
    // only the pointer and don't ask again whether the picker is available.
    if (!desktop_->Available()) desktop_.reset();
  }
}

ImageConverterScreen::~ImageConverterScreen() {
  // The PollPicker task captures this, so it must be cancelled before the members go.
  rt_.scene().scheduler().CancelAll(this);
  // The scene may have destroyed the tree already, and then root_ must not be destroyed a second
  // time. Otherwise it is removed here, because its button listeners also point at this object.
  if (root_ && !rt_.scene().IsGone(root_)) rt_.scene().DestroyImmediate(root_);
}

// Builds the tree from top to bottom and creates the converter last, since its callback writes to
// paths_. The Show calls at the end then fill the texts from the converter's state, so they need
// both the widgets and the converter to exist.
void ImageConverterScreen::Build(engine::PreferenceStore& prefs, const std::string& data_dir) {
  root_ = rt_.scene().CreateObject(kName);
  auto* canvas = root_->AddComponent<engine::Canvas>(&rt_.ui());
  canvas->set_scale_mode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
  canvas->set_reference_resolution({theme::kReferenceWidth, theme::kReferenceHeight});
  canvas->set_match(0);
  root_->AddComponent<engine::InputReceiver>();
  SceneObject* background = root_->AddChild("Background");
  background->rect().Stretch();
  engine::AddShapeImage(*background, engine::Shape::Box(), theme::kPage, /*raycast=*/true);

  LocalizedText* title = MakeText(*root_, "Title", "", theme::TextRole::Title, {kWidth, 110});
  PlaceFromTop(title->object(), 70, {kWidth, 110});
  title->SetText("Image Converter");
  LocalizedText* subtitle = MakeText(*root_, "Subtitle", "", theme::TextRole::Caption, {kWidth, 60});
  PlaceFromTop(subtitle->object(), 180, {kWidth, 60});
  subtitle->set_color(theme::kMuted);
  subtitle->SetText("Clue files for every .png picture of a folder");

  const char* card_names[2] = {"Source", "Destination"};
  const char* captions[2] = {"SOURCE FOLDER", "DESTINATION FOLDER"};
  const char* buttons[2] = {"ButtonChangeSrc", "ButtonChangeDst"};
  // Measured from the card's centre: the left edge of the text, one kSpaceL inside the card. The
  // inner width leaves the same space on the right.
  const float left = -kWidth / 2 + theme::kSpaceL;
  const float inner = kWidth - 2 * theme::kSpaceL;
  for (int i = 0; i < 2; ++i) {
    SceneObject* card = MakeCard(*root_, card_names[i], {kWidth, kFolderCardHeight});
    // The first card starts at 280 and the second at 580 plus kSpaceL, one card height and one gap
    // lower. Index 0 is the source and 1 the destination, in paths_, hints_, Change and typing_
    // alike.
    PlaceFromTop(*card, 280 + static_cast<float>(i) * (kFolderCardHeight + theme::kSpaceL), {kWidth, kFolderCardHeight});
    // The caption gives up the button's width and a gap, so it ends kSpaceM before the button's
    // left edge. The path and hint lines use the full inner width.
    const float text_width = inner - kChangeWidth - theme::kSpaceM;
    LocalizedText* caption = Text(*card, "Caption", theme::TextRole::Caption, {text_width, 50},
                                  {left + text_width / 2, 95}, theme::kMuted);
    caption->set_bold(true);
    caption->SetText(captions[i]);
    paths_[i] = Text(*card, "Path", theme::TextRole::Body, {inner, 70}, {0, 10}, theme::kInk);
    paths_[i]->set_best_fit(true);
    paths_[i]->set_best_fit_range(24, theme::kBodySize);
    hints_[i] = Text(*card, "Hint", theme::TextRole::Caption, {inner, 50}, {0, -85}, theme::kMuted);
    hints_[i]->set_best_fit(true);
    hints_[i]->set_best_fit_range(20, theme::kCaptionSize);
    ButtonParts change = MakeSecondaryButton(*card, buttons[i], "", {kChangeWidth, kChangeHeight});
    change.object->rect().set_anchored_position({kWidth / 2 - theme::kSpaceL - kChangeWidth / 2, 85});
    change.caption->SetText("Change");
    // Captures i by value, as the listener runs long after the loop has ended.
    change.button->onClick.AddListener([this, i] { Change(i); });
  }

  SceneObject* format = MakeCard(*root_, "Format", {kWidth, kFormatCardHeight});
  PlaceFromTop(*format, 280 + 2 * (kFolderCardHeight + theme::kSpaceL), {kWidth, kFormatCardHeight});
  // The button is as large as the card, so a tap anywhere on it flips the format, not just one on
  // the switch.
  ButtonParts toggle = MakeButton(*format, "ToggleFormat", "", ButtonStyle::Ghost, {kWidth, kFormatCardHeight});
  toggle.button->onClick.AddListener([this] {
    // converter_ is still null when this listener is added; it is only read on a click, after
    // Build has set it.
    converter_->format = !converter_->format;
    ShowFormat();
  });
  const float text_width = inner - theme::kSwitchWidth - theme::kSpaceM;
  LocalizedText* format_title = Text(*format, "Title", theme::TextRole::Body, {text_width, 64},
                                     {left + text_width / 2, 30}, theme::kInk);
  format_title->SetText("JSON clues");
  format_hint_ = Text(*format, "Hint", theme::TextRole::Caption, {text_width, 50}, {left + text_width / 2, -40},
                      theme::kMuted);
  format_switch_ = std::make_unique<SwitchParts>(MakeSwitch(*format));
  format_switch_->object->rect().set_anchored_position({kWidth / 2 - theme::kSpaceL - theme::kSwitchWidth / 2, 0});

  // Everything above added up: 280 + 600 + 190 = 1070, plus two kSpaceL gaps and one kSpaceXL. A
  // change to a card's height moves the button and the status with it.
  const float generate_top = 280 + 2 * (kFolderCardHeight + theme::kSpaceL) + kFormatCardHeight + theme::kSpaceXL;
  ButtonParts generate = MakePrimaryButton(*root_, "ButtonGenerate", "");
  PlaceFromTop(*generate.object, generate_top, {theme::kButtonWidth, theme::kButtonHeight});
  generate.caption->SetText("Generate");
  generate.button->onClick.AddListener([this] { Generate(); });

  status_ = MakeText(*root_, "Status", "", theme::TextRole::Body, {kWidth, 220});
  PlaceFromTop(status_->object(), generate_top + theme::kButtonHeight + theme::kSpaceL, {kWidth, 220});
  status_->set_wrap(true);
  status_->set_alignment(engine::HAlign::Center, engine::VAlign::Top);
  status_->set_color(theme::kMuted);

  converter_ = std::make_unique<convert::ImageConverter>(prefs, data_dir, [this](int i, const std::string& folder) {
    paths_[i]->SetText(folder);
  });
  converter_->ShowStoredFolders();
  ShowFormat();
  ShowTyping();
  // The escaped bytes are the UTF-8 multiplication sign. The space after them ends the hex escape;
  // without it the 'b' of "blue" would be read as another hex digit.
  ShowStatus("Pictures are read like the game's levels: a pixel is filled when red + 2 \xC3\x97 blue < 0.9.",
             false);
  rt_.RefreshCanvases();
}

// Starts choosing folder `which` (0 source, 1 destination) through the desktop dialog or by
// typing. A click while either is in progress is ignored, so one request can't replace another.
void ImageConverterScreen::Change(int which) {
  if (typing_ >= 0 || (desktop_ && desktop_->Open())) return;
  convert::FolderPicker& picker = desktop_ ? static_cast<convert::FolderPicker&>(*desktop_) : *this;
  // Set before the converter is called, because Pick redraws at once and ShowTyping uses typing_
  // to find the row. With the desktop dialog it stays -1, so keys are not taken as folder text.
  typing_ = desktop_ ? -1 : which;
  if (which == 0) converter_->ChangeSrc(picker);
  else converter_->ChangeDst(picker);
  if (desktop_ && desktop_->Open()) {
    // The dialog is another process: look for its answer while it is open.
    rt_.scene().scheduler().InvokeRepeating(this, "PollPicker", 0.1, 0.1, [this] {
      desktop_->Poll();
      if (!desktop_->Open()) rt_.scene().scheduler().Cancel(this, "PollPicker");
    }, engine::TimeBase::Real);
  }
}

// Only stores the request and returns; the answer is given later by OnKey, on Return or Escape.
// The text starts as the `start` folder, ready for editing, and typing_ must already name the row.
void ImageConverterScreen::Pick(const std::string& title, const std::string& start,
                                std::function<void(std::string)> done) {
  typing_title_ = title;
  typed_ = start;
  typed_done_ = std::move(done);
  ShowTyping();
}

// Works in two modes: with typing_ at -1 only Escape does anything, and otherwise the keys edit
// typed_ until Return or Escape ends the entry. Key releases are dropped so that a press counts
// once.
void ImageConverterScreen::OnKey(const engine::KeyPress& key) {
  if (key.released) return;
  if (typing_ < 0) {
    if (key.key == "Escape") {
      if (on_back) on_back();
      else rt_.Quit();
    }
    return;
  }
  const bool done = key.key == "Return" || key.key == "Keypad Enter";
  if (done || key.key == "Escape") {
    // The callback is moved out and the typing state cleared before it is called, so whatever it
    // triggers already finds the screen out of typing mode.
    auto answer = std::move(typed_done_);
    // Escape answers with an empty string, and so does Return once all the text has been erased.
    const std::string folder = done ? typed_ : std::string();
    typing_ = -1;
    typed_done_ = nullptr;
    if (answer) answer(folder);  // an empty answer keeps the folder
    // Comes after the answer, so the row shows the folder the converter holds by then.
    ShowTyping();
    return;
  }
  if (key.key == "Backspace") {
    if (!typed_.empty()) typed_.pop_back();
  } else if (char c = TypedChar(key)) {
    typed_ += c;
  } else {
    // A key that types nothing leaves the text unchanged, so there is nothing to redraw.
    return;
  }
  ShowTyping();
}

// Redraws both rows from typing_, typed_ and the converter's folders. With typing_ 1 and typed_
// "/tmp", the second row shows "/tmp|" and the first its stored folder; the bar is a cursor on
// display only and never enters typed_.
void ImageConverterScreen::ShowTyping() {
  for (int i = 0; i < 2; ++i) {
    const bool typing = typing_ == i;
    const std::string& folder = i == 0 ? converter_->SourceDirectory() : converter_->DestDirectory();
    paths_[i]->SetText(typing ? typed_ + "|" : folder);
    paths_[i]->set_color(typing ? theme::kNavy : theme::kInk);
    if (typing) {
      hints_[i]->SetText(typing_title_ + ": type it, Return keeps it, Esc cancels");
    } else {
      hints_[i]->SetText(desktop_ ? "Change opens the folder picker (" + desktop_->Program() + ")"
                                  : "Change lets you type the folder");
    }
  }
}

// The converter's flag is the single source for the switch and the hint, so call this after each
// change to it.
void ImageConverterScreen::ShowFormat() {
  ShowSwitch(*format_switch_, converter_->format);
  format_hint_->SetText(converter_->format ? "On: one JSON line per picture (format 2)"
                                           : "Off: plain text lines (format 1)");
}

// Keeps a copy of the text for status(), which the state dump reads.
void ImageConverterScreen::ShowStatus(const std::string& text, bool error) {
  status_text_ = text;
  status_->SetText(text);
  status_->set_color(error ? theme::kRed : theme::kMuted);
}

// Runs the whole conversion within the click and reports the result afterwards.
void ImageConverterScreen::Generate() {
  const convert::ConvertResult result = converter_->Generate();
  if (result.ok) {
    ShowStatus(std::to_string(result.converted.size()) + " picture(s) converted into " +
                   converter_->DestDirectory() + ", with the summary in " + convert::kSummaryFile,
               false);
    // Must follow ShowStatus, which has just set the muted colour used for messages that aren't
    // errors.
    status_->set_color(theme::kGreen);
  } else {
    ShowStatus("Stopped: " + result.error + " (" + std::to_string(result.written.size()) +
                   " file(s) written before it are kept)",
               true);
  }
}

}  // namespace nonogram::app
