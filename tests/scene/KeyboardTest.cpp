#include "app/quiz/KeyRouter.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using game::Player;

namespace {

TEST_F(QuizSceneTest, KeysPressTheOnScreenControlsThroughTheBlocker) {
  WriteBank(12);
  Start(false);
  // The first-launch warning and the start panel take Enter first.
  EXPECT_EQ(app::PressForKey(scene(), "1"), nullptr);
  EXPECT_NE(app::PressForKey(scene(), "return"), nullptr);
  EXPECT_FALSE(Visible("Canvas/StartPanel"));

  int correct = -1;
  for (int i = 0; i < 4; ++i)
    if (refs.options[static_cast<size_t>(i)]->Option.correct) correct = i;
  ASSERT_GE(correct, 0);
  const std::string letters[] = {"a", "b", "c", "d"};
  EXPECT_EQ(app::PressForKey(scene(), letters[correct]), refs.options[static_cast<size_t>(correct)]->gameObject());
  Frames(2);
  // The blocker is up during the feedback: a second key does nothing.
  app::PressForKey(scene(), std::to_string((correct + 1) % 4 + 1));
  Advance(CorrectCycle());
  EXPECT_EQ(Player::total, 10);
  EXPECT_EQ(Player::numContestadas, 1);

  // Escape opens the exit confirmation, and Escape again keeps playing.
  app::PressForKey(scene(), "escape");
  EXPECT_TRUE(Visible("Canvas/ExitPopup"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  EXPECT_FALSE(services.quitCalled);
}

TEST_F(QuizSceneTest, LeavingAfterAFinishedQuestionSavesTheRest) {
  WriteBank(12);
  Start();
  FinishCorrect();
  Press("Canvas/Quiz/TopBar/ExitButton");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(Player::session, std::string("open"));
  EXPECT_NE(ReadDataFile("session.json").find("\"open\""), std::string::npos);
  EXPECT_NE(ReadDataFile("openJsonData.json").find("\"id\": 10"), std::string::npos);
}

}  // namespace
