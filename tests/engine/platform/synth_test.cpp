// The synthesiser and the interface sounds made with it: every sound is
// there, audible, short, below full scale and free of pops at its edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/audio/interface_sounds.h"
#include "engine/audio/synth.h"

namespace engine {
namespace {

constexpr double kFullScale = 32767;

double Peak(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / kFullScale;
}

double Rms(const AudioClip& clip) {
  double sum = 0;
  for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
  return clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size())) / kFullScale;
}

// The largest step between neighbouring samples, as a share of full scale:
// a jump close to the clip's peak is heard as a click.
double LargestStep(const AudioClip& clip) {
  int step = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i)
    step = std::max(step, std::abs(clip.samples[i] - clip.samples[i - 1]));
  return step / kFullScale;
}

// The loudest of the first or last `n` samples, as a share of full scale.
double EdgeLevel(const AudioClip& clip, size_t n, bool at_end) {
  int level = 0;
  for (size_t i = 0; i < n && i < clip.samples.size(); ++i) {
    size_t k = at_end ? clip.samples.size() - 1 - i : i;
    level = std::max(level, std::abs(static_cast<int>(clip.samples[k])));
  }
  return level / kFullScale;
}

TEST(InterfaceSounds, EveryCodeWithASoundHasAnAudibleShortCleanClip) {
  const std::vector<std::string> expected = {"ButtonClick", "Mistake", "SetDot",    "SetCross",   "SetHint",
                                             "WinScreen",   "NoLivesScreen", "RowSolved", "DotsFilled", "LongTap"};
  ASSERT_EQ(InterfaceSoundNames(), expected);
  std::set<std::vector<int16_t>> distinct;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    std::shared_ptr<const AudioClip> clip = SynthesizeSound(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sample_rate, 44100);
    EXPECT_GT(clip->Seconds(), 0.03);
    EXPECT_LT(clip->Seconds(), 1.5);
    // Audible, with room left for several sounds playing at once.
    EXPECT_GT(Rms(*clip), 0.04);
    EXPECT_GT(Peak(*clip), 0.3);
    EXPECT_LT(Peak(*clip), 0.7);
    // No pops: silence at both edges and no sudden jumps inside.
    EXPECT_LT(EdgeLevel(*clip, 4, false), 0.01);
    EXPECT_LT(EdgeLevel(*clip, 4, true), 0.01);
    EXPECT_LT(LargestStep(*clip), 0.6 * Peak(*clip));
    distinct.insert(clip->samples);
  }
  EXPECT_EQ(distinct.size(), expected.size()) << "each sound is its own";
}

TEST(InterfaceSounds, NamesWithoutASoundGiveNoClip) {
  for (const char* name : {"NONE", "", "buttonclick", "Explosion"}) EXPECT_FALSE(SynthesizeSound(name)) << name;
}

TEST(Synthesize, ScalesToThePeakAndFadesEveryNoteToSilence) {
  // A held note and a note starting in the middle: both rise from and fall to zero.
  SynthNote held;
  held.length = 0.2;
  held.decay = 0;
  held.frequency = 440;
  SynthNote late = held;
  late.start = 0.1;
  late.frequency = 660;
  late.attack = 0;  // even with no rise asked for, the note starts on silence
  std::vector<SynthNote> notes;
  notes.push_back(held);
  notes.push_back(late);
  AudioClip clip = Synthesize("test", notes, 0.5);
  EXPECT_EQ(clip.samples.size(), static_cast<size_t>(0.3 * 44100));
  EXPECT_NEAR(Peak(clip), 0.5, 1e-4);
  EXPECT_LT(EdgeLevel(clip, 2, false), 0.001);
  EXPECT_LT(EdgeLevel(clip, 2, true), 0.001);
  // Where the late note comes in there is no step louder than the tone itself makes.
  EXPECT_LT(LargestStep(clip), 0.5 * 2 * 3.1416 * 660 / 44100 * 1.6);

  // Nothing to play gives an empty, not a broken, clip.
  EXPECT_TRUE(Synthesize("empty", {}, 0.5).samples.empty());
  SynthNote silent;
  silent.gain = 0;
  AudioClip quiet = Synthesize("quiet", std::vector<SynthNote>(1, silent), 0.5);
  EXPECT_EQ(Peak(quiet), 0);
}

TEST(Synthesize, AGlideEndsAtItsTargetPitch) {
  // Count zero crossings over the last 20 ms of a held, gliding sine.
  SynthNote n;
  n.length = 0.5;
  n.decay = 0;
  n.frequency = 400;
  n.glide_to = 800;
  AudioClip clip = Synthesize("glide", std::vector<SynthNote>(1, n), 0.5);
  auto frequency_at = [&](double from, double to) {
    size_t a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
      if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
    return crossings / 2.0 / (to - from);
  };
  EXPECT_NEAR(frequency_at(0.05, 0.10), 400 * std::pow(2.0, 0.075 / 0.5), 25);
  EXPECT_NEAR(frequency_at(0.40, 0.45), 400 * std::pow(2.0, 0.425 / 0.5), 30);
}

TEST(EncodeWav, WritesAPcmMonoFileOfTheClip) {
  AudioClip clip;
  clip.sample_rate = 22050;
  clip.samples = {0, 1, -2, 32767, -32768};
  std::vector<uint8_t> wav = EncodeWav(clip);
  ASSERT_EQ(wav.size(), 44u + 10u);
  auto text = [&](size_t at) { return std::string(wav.begin() + static_cast<long>(at), wav.begin() + static_cast<long>(at) + 4); };
  auto u32 = [&](size_t at) { return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | static_cast<uint32_t>(wav[at + 3]) << 24; };
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(wav[at] | wav[at + 1] << 8); };
  EXPECT_EQ(text(0), "RIFF");
  EXPECT_EQ(u32(4), 46u);
  EXPECT_EQ(text(8), "WAVE");
  EXPECT_EQ(text(12), "fmt ");
  EXPECT_EQ(u16(20), 1) << "PCM";
  EXPECT_EQ(u16(22), 1) << "mono";
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(28), 44100u);
  EXPECT_EQ(u16(34), 16);
  EXPECT_EQ(text(36), "data");
  EXPECT_EQ(u32(40), 10u);
  EXPECT_EQ(static_cast<int16_t>(u16(44 + 4)), -2);
  EXPECT_EQ(static_cast<int16_t>(u16(44 + 8)), -32768);
}

}  // namespace
}  // namespace engine
