#include "app/quiz/KeyRouter.h"
#include "engine/Settings.h"
#include "scene/QuizSceneFixture.h"
#include "sdk/review/DesktopReview.h"

namespace {

class ReviewDialogTest : public QuizSceneTest {
 protected:
  // The launch whose start screen asks for a review.
  void ThirdLaunch() {
    WriteBank(12);
    engine::Settings::SetInt("sesiones", 2);
    engine::Settings::SetInt("WarningShown", 1);
    values.review = {3, 5, 2, {}};
    Start(false);
    Frames(2);
  }
};

// The third launch asks for a review, on the start screen, and nothing
// behind the dialog can be pressed until it goes.
TEST_F(ReviewDialogTest, TheReviewDialogComesOnTheStartScreenOfTheThirdLaunch) {
  ThirdLaunch();
  ASSERT_TRUE(refs.reviewDialog->shown());
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  Press("Canvas/StartPanel/Play");
  EXPECT_TRUE(Visible("Canvas/StartPanel")) << "the dialog takes the press";
  // Enter gives no stars by default, nor starts play; Escape is "Not now".
  app::PressForKey(scene(), "return");
  Advance(1.5f);
  EXPECT_TRUE(refs.reviewDialog->shown());
  EXPECT_TRUE(Visible("SdkOverlay/ReviewDialog/Window/NotNow"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(refs.reviewDialog->shown());
  Press("Canvas/StartPanel/Play");
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
}

// No store on the desktop: the dialog does not send the player to one, and
// a star thanks them; reached by keys, the star is the one in focus.
TEST_F(ReviewDialogTest, TheDesktopRatingDialogPromisesNoStoreAndThanksForAStar) {
  ThirdLaunch();
  ASSERT_TRUE(refs.reviewDialog->shown());
  EXPECT_EQ(TextAt("SdkOverlay/ReviewDialog/Window/Text").find("store"), std::string::npos);
  app::PressForKey(scene(), "tab");
  app::PressForKey(scene(), "right");
  app::PressForKey(scene(), "return");  // the second star
  EXPECT_TRUE(Visible("SdkOverlay/ReviewDialog/Window/Thanks"));
  EXPECT_EQ(TextAt("SdkOverlay/ReviewDialog/Window/Thanks"), "Thanks for your rating!");
  Advance(1.5f);
  EXPECT_FALSE(refs.reviewDialog->shown());
}

}  // namespace
