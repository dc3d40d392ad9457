// The look every screen shares: palette, type scale, spacing, corner radii
// and the standard sizes of controls. Sizes are layout units of the phone's
// portrait reference, 1125 units wide (the screen stack switches the
// canvases' reference resolution per device, so these keep their
// proportions on tablets and in landscape).
//
// The palette follows the board: navy dots on white cells, ink clues on a
// pale page, white cards lifted by a soft shadow.
//
// Sections: palette · type scale · spacing · radii · control sizes · text styles.
#pragma once

#include "engine/base/math.h"
#include "engine/text/text_layout.h"

namespace nonogram::theme {

using engine::Color;

// ---- Palette ------------------------------------------------------------------
inline constexpr Color kNavy = Color::Hex(0x2A4690);        // primary: filled cells, primary buttons
inline constexpr Color kNavyPressed = Color::Hex(0x203A7C); // primary while pressed
inline constexpr Color kInk = Color::Hex(0x24324D);         // titles and body text
inline constexpr Color kMuted = Color::Hex(0x6B7A96);       // captions, secondary text, inactive icons
inline constexpr Color kPage = Color::Hex(0xF3F5FA);        // page background
inline constexpr Color kCard = Color::White();              // cards, sheets, popups
inline constexpr Color kShadow = Color::Hex(0x1B2A4A, 0.10f); // the soft shadow under cards
inline constexpr Color kTint = Color::Hex(0xE4EAF4);        // secondary button fill, clue bands
inline constexpr Color kLine = Color::Hex(0xD3D9E3);        // separators, empty cells' grid
inline constexpr Color kRed = Color::Hex(0xE5484D);         // mistakes, lost hearts
inline constexpr Color kGreen = Color::Hex(0x2FA36B);       // success, switches on
inline constexpr Color kGold = Color::Hex(0xF5B731);        // stars and rewards
inline constexpr Color kOnPrimary = Color::White();         // text and icons on navy
inline constexpr Color kDimmer = Color::Hex(0x0E1626, 0.55f); // behind popups
inline constexpr Color kSwitchOff = Color::Hex(0xC5CDDA);   // a switch's track when off

// ---- Type scale (font sizes) ----------------------------------------------------
inline constexpr float kTitleSize = 84;    // screen titles, the splash name
inline constexpr float kHeadingSize = 60;  // header bars, popup captions
inline constexpr float kBodySize = 44;     // body text, list rows
inline constexpr float kCaptionSize = 34;  // second lines, hints under controls
inline constexpr float kButtonSize = 48;   // button captions

// ---- Spacing --------------------------------------------------------------------
inline constexpr float kSpaceXS = 8;
inline constexpr float kSpaceS = 16;
inline constexpr float kSpaceM = 24;
inline constexpr float kSpaceL = 48;
inline constexpr float kSpaceXL = 72;
inline constexpr float kSpaceXXL = 120;
inline constexpr float kPageMargin = 60;  // left and right edge of page content

// ---- Radii ------------------------------------------------------------------------
inline constexpr float kRadiusSmall = 16;   // chips, small tiles
inline constexpr float kRadiusCard = 40;    // cards and popups
// Content drawn larger on tablets, whose reference resolution gives more room.
inline constexpr float kTabletContentScale = 1.4f;
inline constexpr float kRadiusCapsule = 1e4f;  // fully rounded ends (clamped to half the height)

// ---- Control sizes -----------------------------------------------------------------
inline constexpr float kReferenceWidth = 1125;
inline constexpr float kReferenceHeight = 1334;
inline constexpr float kButtonWidth = 760;      // primary and secondary buttons
inline constexpr float kButtonHeight = 150;
inline constexpr float kIconButtonSize = 120;   // round icon buttons
inline constexpr float kIconSize = 64;          // an icon inside a button or row
inline constexpr float kHeaderHeight = 180;     // the header bar
inline constexpr float kRowHeight = 144;        // one settings row
inline constexpr float kShadowOffset = 12;      // how far the shadow drops below a card
inline constexpr float kShadowSpread = 6;       // how far it reaches past the card's sides
inline constexpr float kPressScale = 0.96f;     // buttons shrink a little while pressed
inline constexpr float kSwitchWidth = 132;
inline constexpr float kSwitchHeight = 76;

// ---- Text styles ---------------------------------------------------------------------
// What a text is for; each role has a size, weight, colour and alignment.
enum class TextRole { Title, Heading, Body, Caption, Button, OnPrimary };

// The look of one role.
struct TextStyle {
  float size = kBodySize;
  bool bold = false;
  Color color = kInk;
  engine::HAlign h_align = engine::HAlign::Center;
  engine::VAlign v_align = engine::VAlign::Middle;
};

// The style of a role.
TextStyle StyleFor(TextRole role);

}  // namespace nonogram::theme
