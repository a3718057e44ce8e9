#include "app/quiz/KeyRouter.h"
#include "game/effects/ZoomController.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

namespace {

// The question's picture opens the zoom view with that picture; while it is
// up the answer keys do nothing, and Escape closes it.
TEST_F(QuizSceneTest, PressingThePictureOpensItLarge) {
  WriteBank(12);
  Start();
  auto* picture = scene().Find("Canvas/Quiz/Card/Picture")->GetComponent<engine::Image>();
  Press("Canvas/Quiz/Card/Picture");
  ASSERT_TRUE(Visible("Canvas/ZoomPanel"));
  EXPECT_TRUE(Visible("Canvas/ZoomShade"));
  auto* big = scene().Find("Canvas/ZoomPanel/Sheet/ZoomImage")->GetComponent<engine::Image>();
  EXPECT_EQ(big->sprite, picture->sprite);
  EXPECT_GT(big->sprite, nullptr);
  Frames(1);
  EXPECT_GT(scene().Find("Canvas/ZoomPanel/Sheet")->rect().localScale.x, 1.0f);  // the pop-in
  for (const char* key : {"1", "2", "3", "4"}) app::PressForKey(scene(), key);
  Advance(3);
  EXPECT_EQ(game::Player::numContestadas, 0);
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/ZoomPanel"));
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  Press("Canvas/Quiz/Card/Picture");
  Press("Canvas/ZoomPanel/Close");
  EXPECT_FALSE(Visible("Canvas/ZoomPanel"));
  EXPECT_FALSE(Visible("Canvas/ZoomShade"));
}

}  // namespace
