/*
 * Plays the quiz through the built scene: a test writes a bank of questions, starts the game,
 * answers by pressing options and moves the clock past each feedback and popup. What happened is
 * then read in two places, the static state in Player and the texts and visibility of scene
 * objects. The order matters, because input is blocked during feedback and each popup has to be
 * closed before play goes on. Scores, lives, checkpoints, adverts, saving and the end of the bank
 * are covered this way.
 */
#include <set>

#include "engine/Files.h"
#include "engine/UI.h"
#include "game/ads/AdInterfaces.h"
#include "game/panels/LifesPanel.h"
#include "game/play/GameManager.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using engine::GameObject;
using game::Player;

namespace {

// Player holds no list at all until a bank is loaded, which counts as empty here.
size_t ListSize() { return Player::questionList ? Player::questionList->size() : 0; }

TEST_F(QuizSceneTest, PointsFallTenSevenOneWithTheScorePopupTexts) {
  WriteBank(12);
  Start();
  struct Case {
    int wrongFirst;
    int points;
    const char* titleAfterWrong;
  };
  int expectedTotal = 0;
  // Each wrong answer lowers what the question is still worth: 10 - 3 = 7, then 7 - 6 = 1. The
  // running total over the three questions is 10, 17 and 18.
  for (Case c : {Case{0, 10, ""}, Case{1, 7, "Second chance"}, Case{2, 1, "Third chance"}}) {
    for (int w = 0; w < c.wrongFirst; ++w) {
      AnswerWrong();
      // Just into the score popup, which opens when the feedback ends.
      Advance(values.answerFeedbackSeconds + 0.2f);
      EXPECT_TRUE(Visible("Canvas/ValorPanel"));
      EXPECT_EQ(TextAt("Canvas/ValorPanel/Title"), w == 0 ? "Second chance" : "Third chance");
      EXPECT_EQ(TextAt("Canvas/ValorPanel/FailMark/Points"), w == 0 ? "-3" : "-6");
      Advance(values.scorePopupSeconds);
    }
    EXPECT_EQ(TextAt("Canvas/Quiz/ValueBadge/Value"), std::to_string(c.points));
    AnswerCorrect();
    Advance(values.answerFeedbackSeconds + 0.05f);
    EXPECT_EQ(TextAt("Canvas/ValorPanel/Title"), "Correct !");
    EXPECT_EQ(TextAt("Canvas/ValorPanel/OkMark/Points"), "+ " + std::to_string(c.points));
    expectedTotal += c.points;
    EXPECT_EQ(Player::total, expectedTotal);
    EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Score/Total"), std::to_string(expectedTotal));
    Advance(values.scorePopupSeconds + 0.1f);
    EXPECT_FALSE(Visible("Canvas/ValorPanel"));
  }
  // Six answers were given, three wrong and three right, but only finished questions count.
  EXPECT_EQ(Player::numContestadas, 3);
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "4");
}

TEST_F(QuizSceneTest, ThreeWrongAttemptsTakeOneLifeAndFinishTheQuestion) {
  WriteBank(12);
  Start();
  // Kept before the question is finished, as the index then moves on to another one.
  auto current = (*Player::questionList)[static_cast<size_t>(Player::indexQuestion)];
  FinishFailed();
  EXPECT_EQ(Player::numVid, 2);
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(Player::numContestadas, 1);
  // A failed question is used up like a right one: 12 in the bank, 11 left, and it cannot be drawn
  // again.
  EXPECT_EQ(ListSize(), 11u);
  for (auto& q : *Player::questionList) EXPECT_NE(q, current);
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Lives/Count"), "2");
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
}

TEST_F(QuizSceneTest, APressDuringFeedbackDoesNothing) {
  WriteBank(12);
  Start();
  AnswerWrong();
  Frames(2);
  EXPECT_TRUE(Visible("Canvas/InputBlocker"));
  // The right option, so that a press that got through would show as points.
  game::OptionButton* right = CorrectOption();
  Press(right);
  // Lets the wrong answer's feedback and popup run out. A press that counted would have given 10
  // points and one finished question by now.
  Advance(values.answerFeedbackSeconds + 0.1f + values.scorePopupSeconds + 0.1f);
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(Player::numContestadas, 0);
}

TEST_F(QuizSceneTest, AfterAFailedQuestionInputStaysBlockedUntilTheNextQuestionShows) {
  WriteBank(12);
  Start();
  AnswerWrong();
  Advance(WrongCycle());
  AnswerWrong();
  Advance(WrongCycle());
  AnswerWrong();
  // After the third wrong answer there is a pause between the popup closing and the next question.
  // The sum is the feedback, the popup and about 1.5 s, and lands inside that pause.
  Advance(values.answerFeedbackSeconds + 0.1f + values.scorePopupSeconds + 1.5f + 0.1f);
  // The failed question is still on screen, its right option live: blocked.
  EXPECT_FALSE(Visible("Canvas/ValorPanel"));
  EXPECT_TRUE(Visible("Canvas/InputBlocker"));
  Press(CorrectOption());
  Advance(0.5f);
  EXPECT_EQ(Player::total, 0);
  EXPECT_FALSE(Visible("Canvas/InputBlocker"));
  // The failed question alone is counted; the blocked press added nothing.
  EXPECT_EQ(Player::numContestadas, 1);
}

TEST_F(QuizSceneTest, CountdownRingsAndCheckpointEveryTenthQuestion) {
  WriteBank(25);
  Start();
  auto* gm = refs.gameManager;
  for (int i = 1; i <= 10; ++i) {
    AnswerCorrect();
    // Lands just after the popup has closed, while the countdown is still up.
    Advance(values.answerFeedbackSeconds + values.scorePopupSeconds + 0.05f);
    if (i < 10) {
      ASSERT_TRUE(gm->countdownImg->gameObject()->activeSelf()) << i;
      ASSERT_NE(gm->countdownImg->sprite, nullptr);
      // The sprite is named after the number of questions left: after the third answer it is 7.
      EXPECT_EQ(gm->countdownImg->sprite->name, std::to_string(10 - i)) << i;
      EXPECT_FALSE(gm->containerCircleCheck->activeSelf());
      // Two rings share the ten questions. The circle fills by a fifth for each of the first five
      // and stays full, then the check fills in the same way: after seven they stand at 1 and 0.4.
      EXPECT_FLOAT_EQ(gm->circleFilled->fillAmount, std::min(1.0f, 0.2f * static_cast<float>(i)));
      EXPECT_FLOAT_EQ(gm->checkFilled->fillAmount, i > 5 ? 0.2f * static_cast<float>(i - 5) : 0.0f);
      // The countdown takes the place of the rings for a while and then gives it back.
      Advance(1.6f);
      EXPECT_FALSE(gm->countdownImg->gameObject()->activeSelf());
      EXPECT_TRUE(gm->containerCircleCheck->activeSelf());
    }
  }
  // The tenth answer has nothing left to count down, so the rings empty for the next round and the
  // checkpoint opens instead.
  EXPECT_FALSE(gm->countdownImg->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(gm->circleFilled->fillAmount, 0);
  EXPECT_FLOAT_EQ(gm->checkFilled->fillAmount, 0);
  EXPECT_EQ(Player::numFilled, 0);
  Advance(1.0f);
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Check Point");
  EXPECT_EQ(Player::numCheck, 1);
  Advance(2.0f);
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Rating"), "!!Excellent!!");
  Press("Canvas/ResultPopup/Window/CloseButton");
  EXPECT_FALSE(Visible("Canvas/ResultPopup"));
  // Closing a checkpoint returns to the game; the window's other uses can end it.
  EXPECT_FALSE(services.quitCalled);
}

// Takes the place of the ad manager behind IInterstitialAds and notes how many questions were
// finished at each call. A value of 5 means the advert came before the sixth.
struct CountingAds : engine::Component, game::IInterstitialAds {
  std::vector<int> shownAt;
  void ShowInterstitialAd() override { shownAt.push_back(Player::numContestadas); }
};

TEST_F(QuizSceneTest, InterstitialBeforeTheSixthAndSixteenthQuestionWhileALifeIsLeft) {
  WriteBank(30);
  // Added before Start, so that it is already in the scene when the game begins.
  auto* ads = Make("Ads")->AddComponent<CountingAds>();
  Start();
  for (int i = 0; i < 16; ++i) {
    FinishCorrect();
    // The tenth question brings a checkpoint, which has to be cleared away before the next answer.
    if (Visible("Canvas/ResultPopup")) {
      Advance(1.5f);
      Press("Canvas/ResultPopup/Window/CloseButton");
      // The checkpoint offer of a life follows; declined.
      Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
    }
  }
  // Nothing at 10: the checkpoint stands there instead of an advert.
  EXPECT_EQ(ads->shownAt, (std::vector<int>{5, 15}));
}

TEST_F(QuizSceneTest, NoInterstitialWithoutLives) {
  WriteBank(30);
  auto* ads = Make("Ads")->AddComponent<CountingAds>();
  Start();
  for (int i = 0; i < 4; ++i) FinishCorrect();
  // Down to one life, so that a single failed question is enough. It is also the fifth, at which
  // an advert would be due otherwise.
  Player::numVid = 1;
  FinishFailed();  // the fifth finished question takes the last life
  EXPECT_EQ(Player::numVid, 0);
  EXPECT_TRUE(ads->shownAt.empty());
}

TEST_F(QuizSceneTest, OutOfLivesNoEndsTheGameAndSavesTheRest) {
  WriteBank(12);
  Start();
  Player::numVid = 1;
  FinishFailed();
  ASSERT_TRUE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), " Out Of Lives ");
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
  Frames(2);
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  EXPECT_TRUE(Player::gameOver);
  EXPECT_EQ(Player::session, std::string("open"));
  std::string session = ReadDataFile("session.json");
  EXPECT_NE(session.find("\"open\""), std::string::npos);
  std::string bank = ReadDataFile("openJsonData.json");
  // Eleven of the twelve questions are left and are saved with ids counted from 0. So 10 is the
  // last one, and 11 is absent whichever question was drawn.
  EXPECT_NE(bank.find("\"id\": 10"), std::string::npos);
  EXPECT_EQ(bank.find("\"id\": 11"), std::string::npos);
  Advance(2);
  Press("Canvas/ResultPopup/Window/FinishButtons/Quit");
  EXPECT_TRUE(services.quitCalled);
}

// The fixture's network has no rewarded advert to give.
TEST_F(QuizSceneTest, OutOfLivesYesWithNoAdvertToGiveShowsTheFailureView) {
  WriteBank(12);
  Start();
  Player::numVid = 1;
  FinishFailed();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
  Frames(1);
  EXPECT_TRUE(Visible("Canvas/LivesPopup/Window/QuestionPanel/Fail"));
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/Fail/FailText"),
            "Error displaying ad\nYou cannot be rewarded");
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/Fail/FailButton/Label"), "Exit");
  // Giving up on the reward leads to the same end as answering No.
  Press("Canvas/LivesPopup/Window/QuestionPanel/Fail/FailButton");
  Frames(2);
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
}

TEST_F(QuizSceneTest, EndOfTheBankShowsFinishRestoresTheBankAndWaitsForANewGame) {
  WriteBank(3);
  // A saved game left over from before, so that its removal at the end of the bank can be seen.
  WriteDataFile("openJsonData.json", "{}");
  Start();
  FinishCorrect();
  FinishCorrect();
  FinishCorrect();
  Frames(30);
  EXPECT_TRUE(Player::panelFinish);
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Finish");
  EXPECT_FALSE(engine::Files::Exists(DataFile("openJsonData.json")));
  // The list is filled again and in its first order, although the three questions were drawn and
  // removed during play.
  ASSERT_EQ(ListSize(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ((*Player::questionList)[static_cast<size_t>(i)]->question, "Q" + std::to_string(i));
  // The number stays at 3 until Play Again is pressed: the refilled bank does not start a game by
  // itself.
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "3");
  Advance(2);
  Press("Canvas/ResultPopup/Window/FinishButtons/PlayAgain");
  EXPECT_FALSE(Player::panelFinish);
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1");
  EXPECT_FALSE(Visible("Canvas/ResultPopup"));
}

TEST_F(QuizSceneTest, AnEmptyBankShowsTheErrorPanelInsteadOfCrashing) {
  // Well-formed JSON with no questions in it, so it is the empty list that has to be caught and
  // not a parse error.
  WriteResource("jsonData.json", R"({"version": 1, "questions": []})");
  Start(false);
  EXPECT_TRUE(Visible("Canvas/ErrorPanel"));
  EXPECT_TRUE(log().Contains("ERROR IN DATABASE"));
  Press("Canvas/ErrorPanel/Window/Exit");
  EXPECT_TRUE(services.quitCalled);
}

TEST_F(QuizSceneTest, OptionsLandOnEveryButtonAndEachQuestionOnce) {
  WriteBank(20);
  Start();
  std::set<std::string> seen;
  std::set<int> correctButtons;
  for (int i = 0; i < 20; ++i) {
    // insert reports false for a text already in the set, which means a question was drawn a
    // second time.
    ASSERT_TRUE(seen.insert(TextAt("Canvas/Quiz/QuestionText")).second) << "drawn twice";
    for (int b = 0; b < 4; ++b)
      if (refs.options[static_cast<size_t>(b)]->Option.correct) correctButtons.insert(b);
    FinishCorrect();
    if (Visible("Canvas/ResultPopup")) {
      Advance(1.5f);
      Press("Canvas/ResultPopup/Window/CloseButton");
      // The checkpoint offer of a life follows; declined.
      Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
    }
  }
  // The set drops repeats, so 4 means the right answer stood on each button at least once in the
  // twenty questions.
  EXPECT_EQ(correctButtons.size(), 4u);
}

}  // namespace

namespace {

TEST_F(QuizSceneTest, LosingTheLastLifeOnACheckpointStillOffersALifeAfterIt) {
  WriteBank(20);
  Start();
  for (int i = 0; i < 9; ++i) {
    FinishCorrect();
    // Lets the countdown to the checkpoint pass before the next answer.
    Advance(1.6f);
  }
  // One life left, so the tenth question triggers both the checkpoint and the loss of the last
  // life.
  Player::numVid = 1;
  FinishFailed();  // the tenth: a checkpoint, and the last life
  EXPECT_EQ(Player::numVid, 0);
  Advance(1.5f);
  ASSERT_TRUE(Visible("Canvas/ResultPopup"));
  // The lives offer waits its turn; both at once would cover each other.
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  Press("Canvas/ResultPopup/Window/CloseButton");
  // The checkpoint offer first; declined without a life, the Out Of Lives
  // offer follows at once.
  EXPECT_TRUE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), "¡ congratulations !");
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
  EXPECT_TRUE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), " Out Of Lives ");
}

TEST_F(QuizSceneTest, LeavingTheExitPopupKeepsTheShadeOfAPopupBehindIt) {
  WriteBank(20);
  Start();
  for (int i = 0; i < 10; ++i) {
    AnswerCorrect();
    Advance(CorrectCycle());
    // Left out after the tenth answer, so that the checkpoint is still on its way when the exit
    // popup opens.
    if (i < 9) Advance(1.6f);
  }
  Press("Canvas/Quiz/TopBar/ExitButton");
  Advance(1.0f);  // the checkpoint opens behind the exit popup
  ASSERT_TRUE(Visible("Canvas/ResultPopup"));
  Press("Canvas/ExitPopup/Window/No");
  // The shade serves both popups, so closing one must not switch it off while the other is open.
  EXPECT_TRUE(Visible("Canvas/Shade"));
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
}

TEST_F(QuizSceneTest, AQuicklyReopenedPopupKeepsItsSize) {
  WriteBank(12);
  Start();
  GameObject* popup = scene().Find("Canvas/ExitPopup");
  // Each round reopens the popup a tenth of a second after closing it. If a size in mid-change
  // were taken for the full one, the error would build up over the rounds.
  for (int i = 0; i < 4; ++i) {
    Press("Canvas/Quiz/TopBar/ExitButton");
    Advance(0.3f);
    Press("Canvas/ExitPopup/Window/No");
    Advance(0.1f);
  }
  Press("Canvas/Quiz/TopBar/ExitButton");
  Advance(2.0f);
  // Compared after two seconds, when the popup has come to rest.
  EXPECT_EQ(popup->rect().localScale, engine::Vector3(1, 1, 1));
}

}  // namespace

namespace {

// The number that pops up after an answer says what it counts.
TEST_F(QuizSceneTest, TheCheckpointCountdownCarriesItsLabel) {
  WriteBank(12);
  Start();
  FinishCorrect();
  ASSERT_TRUE(Visible("Canvas/Quiz/TopBar/Progress/Countdown"));
  EXPECT_TRUE(Visible("Canvas/Quiz/TopBar/Progress/Countdown/Label"));
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Progress/Countdown/Label"), "left to the checkpoint");
  // Longer than the countdown stays up; the label has to go with it.
  Advance(2);
  EXPECT_FALSE(Visible("Canvas/Quiz/TopBar/Progress/Countdown/Label"));
}

}  // namespace
