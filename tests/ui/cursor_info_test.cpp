// "Cursor Info" on a real screen stack: the action button walks the slides
// (its caption following the centred slide) and closes on the last, a swipe
// back makes it advance from there again, a centred index beyond the slides
// changes only the current index, and a slide's animation plays once it is
// centred or in view.
#include <gtest/gtest.h>

#include "localization/localized_text.h"
#include "popup_fixture.h"
#include "ui/menu_cursor_tutu.h"

namespace nonogram::testing {
namespace {

class CursorInfoTest : public PopUpTest {
 protected:
  void SetUp() override {
    PopUpTest::SetUp();
    RegisterCursorInfo(*templates);
    info = dynamic_cast<MenuCursorTutu*>(controller->OpenMenu(MenuCursorTutu::kName));
    ASSERT_NE(info, nullptr);
    Run(0.6);
  }
  std::string CaptionKey() const {
    return dynamic_cast<LocalizedText*>(info->buttonAction.caption.get())->LocalizationKey();
  }
  void Next() {
    Tap(info->buttonAction.object);
    Run(0.6);
  }
  SlideAnimation* Animation(int slide) const { return info->animations[static_cast<size_t>(slide)]; }

  MenuCursorTutu* info = nullptr;
};

TEST_F(CursorInfoTest, TheButtonWalksTheSlidesAndClosesOnTheLast) {
  ASSERT_EQ(info->slides.size(), 3u);
  EXPECT_EQ(info->currentIndex, 0);
  EXPECT_EQ(CaptionKey(), info->slides[0].buttonCaption);
  EXPECT_TRUE(Animation(0)->playing());
  Next();
  EXPECT_EQ(info->currentIndex, 1);
  EXPECT_EQ(info->pager->currentIndex, 1);
  EXPECT_EQ(CaptionKey(), info->slides[1].buttonCaption);
  EXPECT_TRUE(Animation(1)->playing());
  Next();
  EXPECT_EQ(info->currentIndex, 2);
  EXPECT_EQ(CaptionKey(), "button_got_it") << "the last slide names the button that closes";
  EXPECT_EQ(controller->TopScreen(), MenuCursorTutu::kName);
  Next();
  EXPECT_NE(controller->TopScreen(), MenuCursorTutu::kName);
}

TEST_F(CursorInfoTest, BackOnAnEarlierSlideTheButtonAdvancesFromThere) {
  Next();
  Next();
  ASSERT_EQ(info->currentIndex, 2);
  // A swipe back: the pager centres the first slide again.
  info->pager->Snap(0);
  Run(0.6);
  EXPECT_EQ(info->currentIndex, 0);
  EXPECT_EQ(CaptionKey(), info->slides[0].buttonCaption);
  Next();
  EXPECT_EQ(info->currentIndex, 1);
  EXPECT_EQ(controller->TopScreen(), MenuCursorTutu::kName);
}

TEST_F(CursorInfoTest, AnIndexBeyondTheSlidesOnlyMovesTheCurrentIndex) {
  const std::string caption = CaptionKey();
  Animation(1)->set_enabled(false);
  info->OnTutorIndex(5);
  EXPECT_EQ(info->currentIndex, 5);
  EXPECT_EQ(CaptionKey(), caption);
  info->OnTutorIndexVis(-1);
  info->OnTutorIndexVis(7);
  EXPECT_FALSE(Animation(1)->enabled());
  // A slide that comes into view starts its animation.
  info->OnTutorIndexVis(1);
  EXPECT_TRUE(Animation(1)->enabled());
  EXPECT_TRUE(Animation(1)->playing());
}

}  // namespace
}  // namespace nonogram::testing
