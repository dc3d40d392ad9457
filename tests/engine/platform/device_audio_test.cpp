// Device facts and their emulation; the audio output's fallbacks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/device/device_info.h"

namespace engine {
namespace {

TEST(DeviceEmulation, ChoosesTheDpiThatGivesTheEmulatedDiagonal) {
  struct Case {
    DeviceEmulation emulation;
    Vec2i pixels;
    float diagonal;
    bool landscape;
  };
  const Case cases[] = {
      {{DeviceClass::Phone, false}, {720, 1280}, 6.1f, false},
      {{DeviceClass::Phone, true}, {1280, 720}, 6.1f, true},
      {{DeviceClass::Tablet, false}, {1536, 2048}, 10.5f, false},
      {{DeviceClass::Tablet, true}, {768, 576}, 10.5f, true},  // a small window still reads as a tablet
  };
  for (const Case& c : cases) {
    DeviceInfo d = c.emulation.Describe(c.pixels, 96, "fr");
    EXPECT_NEAR(d.DiagonalInches(), c.diagonal, 1e-3);
    EXPECT_EQ(d.IsLandscape(), c.landscape);
    EXPECT_EQ(d.locale, "fr");
    EXPECT_EQ(d.safe_area, (Rect{0, 0, static_cast<float>(c.pixels.x), static_cast<float>(c.pixels.y)}));
  }
  // A desktop keeps the monitor's density: a 432 x 768 window at 96 dpi is a small phone-sized screen.
  DeviceInfo desk = DeviceEmulation{}.Describe({432, 768}, 96, "en");
  EXPECT_FLOAT_EQ(desk.dpi, 96);
  EXPECT_LT(desk.DiagonalInches(), 10);
}

TEST(DeviceEmulation, DefaultSizesFollowClassAndOrientation) {
  EXPECT_EQ((DeviceEmulation{DeviceClass::Phone, false}.DefaultPixelSize()), (Vec2i{720, 1280}));
  EXPECT_EQ((DeviceEmulation{DeviceClass::Tablet, true}.DefaultPixelSize()), (Vec2i{2048, 1536}));
  DeviceClass c;
  EXPECT_TRUE(ParseDeviceClass("tablet", &c));
  EXPECT_EQ(c, DeviceClass::Tablet);
  EXPECT_FALSE(ParseDeviceClass("watch", &c));
}

TEST(Audio, SdlOutputFallsBackAndAcceptsClips) {
  // CTest runs with the dummy audio driver, as on a machine without a sound card.
  std::unique_ptr<AudioOutput> out = CreateSdlAudio();
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(441, 1000);
  out->PlayOneShot(nullptr);  // nothing to play: still nothing opened, nothing broken
  for (int i = 0; i < 40; ++i) out->PlayOneShot(clip, 0.5f);  // more than the voice limit
  EXPECT_TRUE(out->available()) << "the first sound opens a device, the dummy one at worst";
}

}  // namespace
}  // namespace engine
