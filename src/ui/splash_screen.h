// The splash screen ("Splash Screen"): the product's name under a small
// nonogram motif, shown while the game starts. Its logo's cells sit under
// an object named "Icon" whose parent ("Logo") start-up halves on tablets.
#pragma once

#include "ui/menu_screen.h"

namespace nonogram {

class ScreenTemplates;

// The splash: a plain screen whose back key does nothing but raise onBackButton.
class SplashScreen : public engine::Cloneable<SplashScreen, MenuScreen> {
 public:
  // The localisation keys of its two texts.
  static constexpr const char* kTitleKey = "splash_title";
  static constexpr const char* kTaglineKey = "splash_tagline";
};

// Registers the "Splash Screen" template.
void RegisterSplashScreen(ScreenTemplates& templates);

}  // namespace nonogram
