// Labels with the machine's real fonts: preferred sizes, best fit, rich-text
// colours reaching the rasteriser and the texture cache.
#include <gtest/gtest.h>

#include "engine/gfx/recording_renderer.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_draw.h"
#include "ui_fixture.h"


namespace engine::testing_ui {
namespace {

// Keeps the bitmaps labels upload, so tests can look at their pixels.
class CapturingRenderer : public RecordingRenderer {
 public:
  std::shared_ptr<Texture> CreateTexture(const PixelBuffer& pixels, bool smooth) override {
    uploads.push_back(pixels);
    return RecordingRenderer::CreateTexture(pixels, smooth);
  }
  std::vector<PixelBuffer> uploads;
};

class LabelTest : public UiTest {
 protected:
  void SetUp() override {
    if (!Fonts().ok()) GTEST_SKIP() << "no fonts on this machine";
    canvas = MakeCanvas("Screen");
  }
  Label* MakeLabel(const std::string& text, Vec2 size = {400, 100}, float font_size = 30) {
    SceneObject* o = MakeBox(&canvas->object(), "Label", {}, size);
    auto* l = o->AddComponent<Label>(text);
    l->set_font_size(font_size);
    return l;
  }
  // Counts the pixels whose colour is close to `c` among the clearly drawn ones.
  static int CountNear(const PixelBuffer& px, Color c) {
    int n = 0;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) {
        Color p = px.GetColor(x, y);
        if (p.a > 0.9f && std::fabs(p.r - c.r) < 0.1f && std::fabs(p.g - c.g) < 0.1f && std::fabs(p.b - c.b) < 0.1f)
          ++n;
      }
    return n;
  }
  Canvas* canvas = nullptr;
  CapturingRenderer renderer;
};

TEST_F(LabelTest, PreferredSizeMeasuresTheTextInLayoutUnits) {
  Label* wide = MakeLabel("WWWW");
  Label* narrow = MakeLabel("iiii");
  EXPECT_GT(wide->preferred_width(), 2 * narrow->preferred_width());
  EXPECT_GT(narrow->preferred_width(), 0);

  Label* one = MakeLabel("Line");
  Label* two = MakeLabel("Line\nLine");
  EXPECT_NEAR(two->preferred_height(), 2 * one->preferred_height(), one->preferred_height() * 0.25f);
  EXPECT_NEAR(two->preferred_width(), one->preferred_width(), 0.5f);

  // Doubling the canvas scale leaves layout units (almost) unchanged.
  float w1 = wide->preferred_width();
  canvas->set_constant_scale_factor(2);
  canvas->ApplyScreen({1440, 2560});
  EXPECT_NEAR(wide->preferred_width(), w1, w1 * 0.05f);
}

TEST_F(LabelTest, WrappedPreferredHeightGrowsWhenTheRectangleNarrows) {
  Label* l = MakeLabel("several words that need more than one line", {2000, 50});
  l->set_wrap(true);
  float single = l->preferred_height();
  l->object().rect().set_size_delta({150, 50});
  EXPECT_GT(l->preferred_height(), 2.5f * single);
  // The preferred width stays the unwrapped one.
  EXPECT_GT(l->preferred_width(), 150);
}

TEST_F(LabelTest, BestFitTakesTheLargestSizeThatFits) {
  Label* l = MakeLabel("A fairly long caption", {200, 60});
  l->set_best_fit(true);
  l->set_best_fit_range(10, 45);
  float size = l->resolved_font_size();
  EXPECT_LT(size, 45);
  EXPECT_GE(size, 10);
  TextStyle st;
  st.size_px = size;
  EXPECT_LE(MeasureText(Fonts(), l->text(), st).x, 200);
  st.size_px = size + 1;
  EXPECT_GT(MeasureText(Fonts(), l->text(), st).x, 200);

  l->object().rect().set_size_delta({4000, 400});
  EXPECT_FLOAT_EQ(l->resolved_font_size(), 45);
  l->object().rect().set_size_delta({5, 5});
  EXPECT_FLOAT_EQ(l->resolved_font_size(), 10);
  // Preferred sizes ignore best fit: they use the font size.
  l->set_font_size(30);
  EXPECT_GT(l->preferred_width(), 200);
}

TEST_F(LabelTest, RichTextColourReachesTheBitmap) {
  Label* l = MakeLabel("<color=#FF0000FF>XX</color>XX");
  l->set_color(Color::Hex(0x0000FF));
  DrawScene(scene, renderer, ctx);
  ASSERT_EQ(renderer.uploads.size(), 1u);
  const PixelBuffer& rich = renderer.uploads.back();
  int red = CountNear(rich, {1, 0, 0, 1}), blue = CountNear(rich, {0, 0, 1, 1});
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);

  // Rich text off: the tag is literal text, all in the label's colour.
  l->set_rich_text(false);
  DrawScene(scene, renderer, ctx);
  ASSERT_EQ(renderer.uploads.size(), 2u);
  EXPECT_EQ(CountNear(renderer.uploads.back(), {1, 0, 0, 1}), 0);
  EXPECT_GT(CountNear(renderer.uploads.back(), {0, 0, 1, 1}), blue);
}

TEST_F(LabelTest, TextureIsRebuiltOnlyWhenItsLookChanges) {
  Label* l = MakeLabel("Score 10");
  auto draw = [&] {
    renderer.Clear();
    DrawScene(scene, renderer, ctx);
  };
  draw();
  draw();
  EXPECT_EQ(l->raster_count(), 1);
  ASSERT_EQ(renderer.Count(DrawCall::Kind::Texture), 1u);

  l->set_tint({0.5f, 0.5f, 0.5f, 1});  // a button's fade: drawn as a tint, same bitmap
  draw();
  EXPECT_EQ(l->raster_count(), 1);
  EXPECT_FLOAT_EQ(renderer.DrawCalls()[0].color.r, 0.5f);

  l->SetText("Score 11");
  draw();
  EXPECT_EQ(l->raster_count(), 2);
  l->set_color(Color::Hex(0x336699));
  draw();
  EXPECT_EQ(l->raster_count(), 3);
  l->object().rect().set_scale(2);  // shown bigger: rasterised at the new pixel size
  draw();
  EXPECT_EQ(l->raster_count(), 4);
}

TEST_F(LabelTest, TextureCoversTheRectangleAtScreenResolution) {
  canvas->set_constant_scale_factor(2);
  ctx.screen_size = {1440, 2560};  // the draw pass fits canvases to the context's screen
  Label* l = MakeLabel("Hi", {100, 40}, 20);
  l->set_alignment(HAlign::Center, VAlign::Middle);
  DrawScene(scene, renderer, ctx);
  ASSERT_EQ(renderer.uploads.size(), 1u);
  EXPECT_EQ(renderer.uploads[0].width, 200);
  EXPECT_EQ(renderer.uploads[0].height, 80);
  std::vector<DrawCall> calls = renderer.DrawCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Bounds(), (Rect{620, 1240, 200, 80}));
}

}  // namespace
}  // namespace engine::testing_ui
