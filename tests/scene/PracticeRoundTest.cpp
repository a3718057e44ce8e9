// Practice in the scene: from the statistics, a round of what was missed
// that never costs a life, never touches the saved normal game, and puts
// it back as it was; with nothing due, the weakest topics.
#include <nlohmann/json.hpp>

#include "engine/Database.h"
#include "engine/WallClock.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/PracticePanel.h"
#include "game/play/OptionButton.h"
#include "game/play/PracticeRound.h"
#include "game/state/Player.h"
#include "game/state/ShippedBank.h"
#include "scene/QuizSceneFixture.h"

using game::Player;

namespace {
// Milliseconds since the epoch. Fixed, so that what is due, and when it comes back, does not
// depend on the day the tests run; the hand-written history below is dated back from it.
constexpr int64_t kT0 = 1'800'000'000'000;
constexpr float kDay = 86400;
}  // namespace

// Runs the quiz scene with the wall clock stopped at kT0 and a bank of 30 questions. The tests
// reach practice through the start screen's buttons and check it from three sides: the texts on
// screen, the saved files and the rows of the history database.
class PracticeRoundTest : public QuizSceneTest {
 protected:
  // The clock is fixed before a test builds its scene, so every attempt a test makes and every due
  // date worked out from it share the same "now".
  void SetUp() override {
    QuizSceneTest::SetUp();
    engine::WallClock::Fix(kT0, 0);
    WriteBank(30);
  }
  std::string Question() { return TextAt("Canvas/Quiz/QuestionText"); }
  // Returns the first column of the first row, through the history's own connection. A statement
  // that does not prepare, or that yields no row, gives -1, so a broken query cannot pass for a
  // count of 0.
  int64_t Count(const std::string& sql) {
    engine::DbStatus s;
    auto q = refs.history->store().db()->Prepare(sql, s);
    return q && q->Step() == engine::DbStatus::Row ? q->Int(0) : -1;
  }
  // A normal game: two questions, the first failed, then left by the exit
  // button (saved); the next launch's start screen.
  std::string PlayAndLeave() {
    Start();
    // Read before the question is finished: afterwards the label shows the next one.
    const std::string failed = Question();
    FinishFailed();
    FinishCorrect();
    refs.exitPanel->Yes();
    Relaunch();
    Start(false);
    return failed;
  }
  // Needs the start screen up. The ASSERT ends this helper alone, so after a failure the calling
  // test still goes on.
  void OpenPractice() {
    Press("Canvas/StartPanel/Statistics");
    Press("Canvas/Statistics/Buttons/Practise");
    ASSERT_TRUE(Visible("Canvas/Practice"));
  }
};

TEST_F(PracticeRoundTest, WhatWasMissedComesBackWithoutCostingALifeAndTheGameWaits) {
  const std::string failed = PlayAndLeave();
  // Taken once the normal game is saved and before practice opens, so any write by the round would
  // show as a difference.
  const std::string standing = ReadDataFile("standing.json");
  const std::string bank = ReadDataFile("openJsonData.json");
  OpenPractice();
  EXPECT_EQ(TextAt("Canvas/Practice/Window/Message"), "1 question you missed is waiting for you.");
  Press("Canvas/Practice/Window/Start");
  EXPECT_FALSE(Visible("Canvas/Practice"));
  EXPECT_FALSE(Visible("Canvas/Statistics"));
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
  ASSERT_EQ(Question(), failed);
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Lives/Count"), "3");
  FinishFailed();  // missed again: no life goes
  EXPECT_EQ(Player::numVid, 3);
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  ASSERT_TRUE(Visible("Canvas/PracticeCard"));
  EXPECT_EQ(TextAt("Canvas/PracticeCard/Window/Text"), "0 of 1 right at the first try");
  EXPECT_EQ(TextAt("Canvas/PracticeCard/Window/Next"), "What you missed comes back in your next practice.");
  // The normal game's files were never written meanwhile.
  EXPECT_EQ(ReadDataFile("standing.json"), standing);
  EXPECT_EQ(ReadDataFile("openJsonData.json"), bank);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE mode = 'practice' AND outcome = 'finished'"), 1);
  // One question but three rows: attempts are stored per answer given, not per question.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts a JOIN games g ON g.id = a.game WHERE g.mode = 'practice'"), 3);
  EXPECT_EQ(Count("SELECT lives_used FROM games WHERE mode = 'practice'"), 0);

  Press("Canvas/PracticeCard/Window/Done");
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_EQ(TextAt("Canvas/StartPanel/Play/Label"), "CONTINUE");
  // What PlayAndLeave left: two questions finished, so the third is next; 10 points for the right
  // one; one of three lives gone on the failed one.
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Question 3 - 10 points - 2 lives");
  Press("Canvas/StartPanel/Play");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "3");
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Score/Total"), "10");
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Lives/Count"), "2");
  // The normal game's row goes on, never ended by the practice.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE mode = 'normal' AND ended_at IS NULL"), 1);
}

TEST_F(PracticeRoundTest, RightAtTheFirstTryItWaitsADayAndTheWeakestTopicsAreOffered) {
  PlayAndLeave();
  OpenPractice();
  Press("Canvas/Practice/Window/Start");
  FinishCorrect();
  ASSERT_TRUE(Visible("Canvas/PracticeCard"));
  EXPECT_EQ(TextAt("Canvas/PracticeCard/Window/Text"), "1 of 1 right at the first try");
  EXPECT_EQ(TextAt("Canvas/PracticeCard/Window/Next"), "All right: these come back later, less and less often.");
  Press("Canvas/PracticeCard/Window/Done");
  // The clock still stands at kT0, so the question just answered right is not due yet and the
  // panel has to fall back on the topics.
  OpenPractice();
  EXPECT_FALSE(Visible("Canvas/Practice/Window/Start"));
  EXPECT_EQ(TextAt("Canvas/Practice/Window/Message"),
            "Nothing to practise right now.\nThe next question comes back tomorrow.");
  // Topic 0..2 each played; the worst first, as "name - share".
  ASSERT_TRUE(Visible("Canvas/Practice/Window/Topic1"));
  const std::string topic = TextAt("Canvas/Practice/Window/Topic1/Label");
  EXPECT_NE(topic.find("Topic "), std::string::npos) << topic;
  Press("Canvas/Practice/Window/Topic1");
  EXPECT_TRUE(Visible("Canvas/Quiz"));
  // The label holds the topic's name, a separator and its share; the part before the separator
  // must be the topic the round opens with.
  EXPECT_EQ(TextAt("Canvas/Quiz/Topic"), topic.substr(0, topic.find("  -  ")));
  EXPECT_TRUE(game::OtherRound::Current() != nullptr);
}

TEST_F(PracticeRoundTest, LeavingInTheMiddleKeepsTheSavedGameAsItWas) {
  PlayAndLeave();
  const std::string standing = ReadDataFile("standing.json");
  OpenPractice();
  Press("Canvas/Practice/Window/Start");
  // One wrong answer leaves the question unfinished. The feedback has to run out before the exit
  // button is pressed, as the input blocker lies over the controls until then.
  AnswerWrong();
  Advance(WrongCycle());
  Press("Canvas/Quiz/TopBar/ExitButton");
  EXPECT_EQ(TextAt("Canvas/ExitPopup/Window/Text"), "Leaving ends the practice. Your saved game stays as it was.");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(ReadDataFile("standing.json"), standing);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE mode = 'practice' AND outcome = 'left'"), 1);
  Relaunch();
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Question 3 - 10 points - 2 lives");
}

// With no attempts stored there is nothing due and no topic to rank, so the panel offers neither a
// round nor a topic, and its message differs from the one for a player who is merely up to date.
TEST_F(PracticeRoundTest, ANewPlayerIsToldPracticeWillCome) {
  Start(false);
  OpenPractice();
  EXPECT_EQ(TextAt("Canvas/Practice/Window/Message"),
            "Nothing to practise yet: the questions you miss come back here.");
  EXPECT_FALSE(Visible("Canvas/Practice/Window/Start"));
  EXPECT_FALSE(Visible("Canvas/Practice/Window/Topic1"));
  Press("Canvas/Practice/Window/Close");
  EXPECT_FALSE(Visible("Canvas/Practice"));
}

// Ten questions due: a round of ten, whose tenth is no checkpoint of the
// normal game's; the result card closes back to the start screen with
// nothing of the round left on it.
TEST_F(PracticeRoundTest, ARoundOfTenEndsOnItsCardAndLeavesNoCheckpointBehind) {
  // Built by hand instead of through Start, so that the history store is open and can be filled
  // before the first frame runs.
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  game::HistoryStore& store = refs.history->store();
  // Begun two hours before kT0, with its attempts one hour before, so the rows lie in the past in
  // a plausible order.
  const int64_t g = store.StartGame("normal", kT0 - 7200000, 1, "en");
  // Twelve misses, two more than a round holds. Question 5, for example, gets "Topic 2", the
  // answer "R5" and the pressed "W5a"; the two texts differ, which makes it a miss. Adding q to
  // the time gives each attempt its own millisecond.
  for (int q = 0; q < 12; ++q) {
    game::AttemptRecord a;
    a.at = kT0 - 3600000 + q;
    a.question = q;
    a.topic = "Topic " + std::to_string(q % 3);
    a.answer = "R" + std::to_string(q);
    a.pressed = "W" + std::to_string(q) + "a";
    store.RecordAttempt(g, a);
  }
  Frames(1);
  // A first launch may put the warning over the start screen; it has to go before the buttons
  // beneath can be pressed.
  if (Visible("Canvas/WarningPanel")) Press("Canvas/WarningPanel/Window/Yes");
  OpenPractice();
  EXPECT_EQ(TextAt("Canvas/Practice/Window/Message"),
            "12 questions you missed are waiting for you.\nA round plays 10 of them.");
  Press("Canvas/Practice/Window/Start");
  // The question screen names the round and counts its ten.
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionLabel"), "PRACTICE");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1/10");
  // Three finished questions move the counter from 1/10 to 4/10; the seven further down complete
  // the ten.
  for (int i = 0; i < 3; ++i) FinishCorrect();
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "4/10");
  EXPECT_FALSE(Visible("Canvas/Quiz/TopBar/Progress/Countdown")) << "no checkpoint to count down to";
  for (int i = 0; i < 7; ++i) FinishCorrect();
  Advance(2);
  ASSERT_TRUE(Visible("Canvas/PracticeCard"));
  EXPECT_EQ(TextAt("Canvas/PracticeCard/Window/Text"), "10 of 10 right at the first try");
  Press("Canvas/PracticeCard/Window/Done");
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_FALSE(Visible("Canvas/ResultPopup"));
  // A checkpoint counted during the round would carry over into the normal game started next.
  EXPECT_EQ(Player::numCheck, 0);
  Press("Canvas/StartPanel/Play");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionLabel"), "QUESTION");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1");
  EXPECT_FALSE(Visible("Canvas/ResultPopup"));
  // Two are still due; the ten answered right wait a day.
  Press("Canvas/Quiz/TopBar/ExitButton");
  Press("Canvas/ExitPopup/Window/No");
  // Asks the planner directly, at the same fixed time: 12 missed less the 10 now put off leaves 2.
  auto plan = game::Practice::Plan(store.db(), game::ShippedBank::Questions(), engine::WallClock::NowMs());
  EXPECT_EQ(plan.due, 2);
}
