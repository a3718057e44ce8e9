// Reviewing what this game missed, from the checkpoint and game-over
// results: each missed question with its picture, the right answer and what
// was pressed; the picture opens large.
#include "game/history/AnswerHistory.h"
#include "game/panels/ReviewPanel.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using game::Player;

// Plays real games over a bank of 25 and reads the questions back from the screen, so no test
// depends on which question comes up.
class ReviewScreenTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    WriteBank(25);
  }
  std::string Question() { return TextAt("Canvas/Quiz/QuestionText"); }
  // The right answer of the question on screen, "R7" for "Q7".
  std::string Right() { return "R" + Question().substr(1); }
  // Plays right answers until the counter reads 10, so a test may finish some questions of its own
  // first. A failed ASSERT here returns from this helper alone, not from the test.
  void ToCheckpoint() {
    while (Player::numContestadas < 10) FinishCorrect();
    Advance(2.0f);
    ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Check Point");
  }
};

TEST_F(ReviewScreenTest, TheCheckpointReviewsEachMissWithWhatWasPressed) {
  Start();
  // Missed once, then right.
  const std::string first = Question(), firstRight = Right();
  // Read before the press: WrongOption gives the first option still live, so afterwards it would
  // name another one.
  const std::string firstPressed = *WrongOption()->Option.text;
  AnswerWrong();
  Advance(WrongCycle());
  FinishCorrect();
  // Failed: three wrong presses.
  const std::string second = Question(), secondRight = Right();
  std::vector<std::string> pressed;
  for (int i = 0; i < 3; ++i) {
    pressed.push_back(*WrongOption()->Option.text);
    AnswerWrong();
    // The third miss ends the question and waits for the failure sequence as well: both waits hold
    // the feedback and the score popup, plus 0.2 s in WrongCycle and 2.2 s here.
    Advance(i < 2 ? WrongCycle() : values.answerFeedbackSeconds + 0.1f + FailTail());
  }
  ToCheckpoint();
  ASSERT_TRUE(Visible("Canvas/ResultPopup/Window/ReviewButton"));
  Press("Canvas/ResultPopup/Window/ReviewButton");
  ASSERT_TRUE(Visible("Canvas/Review"));
  // Four wrong presses, 1 + 3, make two pages, since there is one for each missed question, in the
  // order played.
  EXPECT_EQ(TextAt("Canvas/Review/Header/Counter"), "1 / 2");
  EXPECT_EQ(TextAt("Canvas/Review/Details/Question"), first);
  EXPECT_EQ(TextAt("Canvas/Review/Details/Answer"), "Right answer: " + firstRight);
  EXPECT_EQ(TextAt("Canvas/Review/Details/Pressed"), "You pressed: " + firstPressed);
  EXPECT_FALSE(Visible("Canvas/Review/Details/LifeLost"));
  EXPECT_FALSE(Visible("Canvas/Review/Buttons/Previous"));
  auto* picture = scene().Find("Canvas/Review/Card/Picture")->GetComponent<engine::Image>();
  ASSERT_NE(picture->sprite, nullptr);
  // Either picture will do, as the test does not fix which question came first.
  EXPECT_TRUE(picture->sprite->name == "100" || picture->sprite->name == "101") << picture->sprite->name;

  Press("Canvas/Review/Buttons/Next");
  EXPECT_EQ(TextAt("Canvas/Review/Header/Counter"), "2 / 2");
  EXPECT_EQ(TextAt("Canvas/Review/Details/Question"), second);
  EXPECT_EQ(TextAt("Canvas/Review/Details/Answer"), "Right answer: " + secondRight);
  EXPECT_EQ(TextAt("Canvas/Review/Details/Pressed"),
            "You pressed: " + pressed[0] + ", " + pressed[1] + ", " + pressed[2]);
  EXPECT_TRUE(Visible("Canvas/Review/Details/LifeLost"));
  EXPECT_FALSE(Visible("Canvas/Review/Buttons/Next"));

  // The picture opens large, as on the question screen, over the review.
  Press("Canvas/Review/Card/Picture");
  ASSERT_TRUE(Visible("Canvas/Review/ZoomPanel"));
  // The sprite is read from the card again after Next, so this is the second question's picture,
  // and the very same sprite object.
  EXPECT_EQ(scene().Find("Canvas/Review/ZoomPanel/Sheet/ZoomImage")->GetComponent<engine::Image>()->sprite,
            picture->sprite);
  Press("Canvas/Review/ZoomPanel/Close");
  EXPECT_FALSE(Visible("Canvas/Review/ZoomPanel"));

  Press("Canvas/Review/Header/Close");
  EXPECT_FALSE(Visible("Canvas/Review"));
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
  Press("Canvas/ResultPopup/Window/CloseButton");
  EXPECT_FALSE(Visible("Canvas/ResultPopup"));
}

TEST_F(ReviewScreenTest, NothingMissedShowsNoReviewButton) {
  Start();
  ToCheckpoint();
  EXPECT_FALSE(Visible("Canvas/ResultPopup/Window/ReviewButton"));
}

TEST_F(ReviewScreenTest, TheGameOverReviewsTheGameThatEnded) {
  Start();
  FinishCorrect();
  for (int i = 0; i < 3; ++i) FinishFailed();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
  Advance(2);
  ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  Press("Canvas/ResultPopup/Window/ReviewButton");
  // The question answered right has no page: four finished, three failed. The misses are still
  // held while the result is on screen, and each is marked failed because it took three wrong
  // presses.
  EXPECT_EQ(TextAt("Canvas/Review/Header/Counter"), "1 / 3");
  EXPECT_EQ(refs.history->Missed().size(), 3u);
  for (const auto& m : refs.history->Missed()) EXPECT_TRUE(m.failed);
}
