#include "app/quiz/KeyRouter.h"
#include "engine/Settings.h"
#include "scene/QuizSceneFixture.h"
#include "sdk/review/DesktopReview.h"

namespace {

// The third launch asks for a review, on the start screen, and nothing
// behind the dialog can be pressed until it goes.
TEST_F(QuizSceneTest, TheReviewDialogComesOnTheStartScreenOfTheThirdLaunch) {
  WriteBank(12);
  engine::Settings::SetInt("sesiones", 2);
  engine::Settings::SetInt("WarningShown", 1);
  values.review = {3, 5, 2, {}};
  Start(false);
  Frames(2);
  ASSERT_TRUE(refs.reviewDialog->shown());
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  Press("Canvas/StartPanel/Play");
  EXPECT_TRUE(Visible("Canvas/StartPanel")) << "the dialog takes the press";
  app::PressForKey(scene(), "return");  // Enter rates, it does not start play
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  Advance(1.5f);
  EXPECT_FALSE(refs.reviewDialog->shown());
  Press("Canvas/StartPanel/Play");
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
}

}  // namespace
