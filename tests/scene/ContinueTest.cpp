// Continue means continue: the standing file keeps the player's place
// across launches, beside the bank and session files.
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "game/Ui.h"
#include "game/ads/AdInterfaces.h"
#include "game/panels/ExitPanel.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using game::Player;
using game::QuestionsLeft;

namespace {

struct CountingAds : engine::Component, game::IInterstitialAds {
  std::vector<int> shownAt;
  void ShowInterstitialAd() override { shownAt.push_back(Player::numContestadas); }
};

class ContinueTest : public QuizSceneTest {
 protected:
  nlohmann::json Standing() { return nlohmann::json::parse(ReadDataFile("standing.json")); }
  void Leave() { refs.exitPanel->Yes(); }
  // Finishes `n` questions, closing checkpoints and declining their offer.
  void Play(int n) {
    for (int i = 0; i < n; ++i) {
      FinishCorrect();
      if (Visible("Canvas/ResultPopup")) {
        Advance(1.5f);
        Press("Canvas/ResultPopup/Window/CloseButton");
        if (Visible("Canvas/LivesPopup")) Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
      }
    }
  }
  std::string ShownQuestion() { return TextAt("Canvas/Quiz/QuestionText"); }
  int InteractableOptions() {
    int n = 0;
    for (auto* ob : refs.options) n += ob->gameObject()->GetComponent<engine::Button>()->interactable ? 1 : 0;
    return n;
  }
};

// Leaving by the exit confirmation and by a lost process (nothing saved but
// what each finished question wrote): the next launch shows the same
// question number, score and lives; only an exit keeps the question in
// progress as it was (its value and the option pressed wrong).
TEST_F(ContinueTest, TheNextLaunchGoesOnWhereThePlayerLeft) {
  for (bool exitSaves : {true, false}) {
    SCOPED_TRACE(exitSaves ? "exit" : "killed");
    WriteBank(30);
    Start();
    Play(3);
    FinishFailed();
    Play(2);
    AnswerWrong();  // the sixth question in progress, now worth 7
    Advance(WrongCycle());
    const std::string question = ShownQuestion();
    ASSERT_EQ(Player::total, 50);
    ASSERT_EQ(Player::numVid, 2);
    if (exitSaves) Leave();

    Relaunch();
    Start(false);
    EXPECT_EQ(TextAt("Canvas/StartPanel/Play/Label"), "CONTINUE");
    EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Question 7 - 50 points - 2 lives");
    EXPECT_TRUE(Visible("Canvas/StartPanel/NewGame"));
    Press("Canvas/StartPanel/Play");
    EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "7");
    EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Score/Total"), "50");
    EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Lives/Count"), "2");
    EXPECT_EQ(ShownQuestion(), question);
    EXPECT_EQ(TextAt("Canvas/Quiz/ValueBadge/Value"), exitSaves ? "7" : "10");
    EXPECT_EQ(InteractableOptions(), exitSaves ? 3 : 4);
    EXPECT_EQ(QuestionsLeft(), 24u);
    // The ring goes on: four more questions reach the checkpoint.
    Play(4);
    EXPECT_EQ(Player::numCheck, 1);
    EXPECT_EQ(Player::total, exitSaves ? 87 : 90);
    Leave();
    Relaunch();
    std::filesystem::remove(DataFile("standing.json"));
    std::filesystem::remove(DataFile("openJsonData.json"));
    std::filesystem::remove(DataFile("session.json"));
  }
}

// The standing is the last write of the exit's save: when it fails, the
// player hears of it before the game closes and may try again.
TEST_F(ContinueTest, AStandingThatCannotBeWrittenOnLeavingIsToldAndRetried) {
  WriteBank(12);
  Start();
  Play(2);
  AnswerWrong();
  Advance(WrongCycle());
  engine::Files::FailNextWrites(1, 2);  // the bank and the marker go through
  Leave();
  EXPECT_FALSE(services.quitCalled);
  ASSERT_TRUE(Visible("Canvas/SaveFailed"));
  EXPECT_EQ(Standing().at("game").at("value"), 10) << "the earlier standing is whole";
  Press("Canvas/SaveFailed/Window/TryAgain");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(Standing().at("game").at("value"), 7);
}

TEST_F(ContinueTest, LivesWonCheckpointsAndTheAdvertScheduleSurviveARestart) {
  WriteBank(40);
  auto* ads = Make("Ads")->AddComponent<CountingAds>();
  Start();
  Play(5);  // the interstitial comes before the sixth
  EXPECT_EQ(ads->shownAt, (std::vector<int>{5}));
  Player::numVid = 4;  // as a rewarded advert leaves it
  Leave();

  Relaunch();
  ads = Make("Ads")->AddComponent<CountingAds>();
  Start();
  EXPECT_EQ(Player::numVid, 4);
  EXPECT_TRUE(ads->shownAt.empty()) << "the sixth question's advert was shown already";
  Play(10);
  EXPECT_EQ(Player::numCheck, 1);
  EXPECT_EQ(ads->shownAt, (std::vector<int>{15}));
  Leave();
  Relaunch();
  Start();
  EXPECT_EQ(Player::numCheck, 1);
  EXPECT_EQ(Player::numFilled, 5);
}

TEST_F(ContinueTest, GameOverEndsTheGameButKeepsTheQuestionsLeft) {
  WriteBank(12);
  Start();
  Play(2);
  Player::numVid = 1;
  FinishFailed();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");  // game over
  Frames(2);
  ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  EXPECT_TRUE(Standing().at("game").is_null());
  EXPECT_EQ(Standing().at("pool").size(), 9u);

  Relaunch();
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Play/Label"), "PLAY");
  EXPECT_FALSE(Visible("Canvas/StartPanel/NewGame"));
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Everything - 9 questions");
  Press("Canvas/StartPanel/Play");
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(Player::numVid, 3);
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1");
}

TEST_F(ContinueTest, NewGameAsksBeforeThrowingTheKeptGameAway) {
  WriteBank(12);
  Start();
  Play(3);
  Leave();
  Relaunch();
  Start(false);
  Press("Canvas/StartPanel/NewGame");  // the topic screen first
  Press("Canvas/TopicPanel/Everything");
  ASSERT_TRUE(Visible("Canvas/NewGameConfirm"));
  EXPECT_EQ(TextAt("Canvas/NewGameConfirm/Window/Text"), "Your saved game will be lost: Question 4 - 30 points - 3 lives.");
  Press("Canvas/NewGameConfirm/Window/No");  // kept
  EXPECT_FALSE(Visible("Canvas/NewGameConfirm"));
  EXPECT_EQ(Standing().at("game").at("score"), 30);

  Press("Canvas/StartPanel/NewGame");
  Press("Canvas/TopicPanel/Everything");
  Press("Canvas/NewGameConfirm/Window/Yes");
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1");
  EXPECT_EQ(Player::total, 0);
  EXPECT_TRUE(Standing().at("game").is_null()) << "thrown away at once, not at the next save";
  // The questions not played yet stay the new game's.
  EXPECT_EQ(QuestionsLeft(), 9u);
}

// What the standing cannot vouch for leaves the saved files' own flow: the
// remaining questions, score 0 and three lives, with one line saying why.
TEST_F(ContinueTest, AStandingThatCannotBeTrustedFallsBackToTheSavedQuestions) {
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* logged;
    bool aside;
  };
  const Case cases[] = {
      {"damaged", [this] { WriteDataFile("standing.json", "{\"bankVersion\": 1, \"pool\": [1,"); },
       "standing.json is damaged", true},
      {"wrong type",
       [this] {
         auto s = Standing();
         s["game"]["lives"] = "three";
         WriteDataFile("standing.json", s.dump());
       },
       "standing.json is damaged (game: \"lives\"", true},
      {"older than the stored bank",
       [this] {
         std::filesystem::last_write_time(
             DataFile("standing.json"),
             std::filesystem::last_write_time(DataFile("openJsonData.json")) - std::chrono::seconds(5));
       },
       "standing.json is older than openJsonData.json", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBank(12);
    Start();
    Play(4);
    Leave();
    c.spoil();
    Relaunch();
    Start(false);
    EXPECT_TRUE(log().Contains(c.logged));
    EXPECT_EQ(std::filesystem::exists(DataFile("standing.json.damaged")), c.aside);
    EXPECT_EQ(TextAt("Canvas/StartPanel/Play/Label"), "PLAY");
    Press("Canvas/StartPanel/Play");
    EXPECT_EQ(QuestionsLeft(), 8u) << "the saved questions, as the stored bank has them";
    EXPECT_EQ(Player::total, 0);
    EXPECT_EQ(Player::numVid, 3);
    Relaunch();
    for (const char* f : {"standing.json", "standing.json.damaged", "openJsonData.json", "session.json"})
      std::filesystem::remove(DataFile(f));
  }
}

TEST_F(ContinueTest, ANewBankVersionEndsTheSavedGameAndSaysSo) {
  WriteBank(12);
  Start();
  Play(4);
  Leave();
  WriteBank(12, 2);
  Relaunch();
  Start(false);
  EXPECT_TRUE(log().Contains("standing.json is from question bank version 1, the game has version 2"));
  EXPECT_FALSE(std::filesystem::exists(DataFile("standing.json")));
  EXPECT_EQ(TextAt("Canvas/StartPanel/Play/Label"), "PLAY");
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "The questions were updated: your saved game could not be continued.");
  Press("Canvas/StartPanel/Play");
  EXPECT_EQ(QuestionsLeft(), 12u);
}

TEST_F(ContinueTest, AContinuedGameWithNoQuestionLeftEndsWhenContinued) {
  WriteBank(12);
  Start();
  Play(2);
  Leave();
  auto s = Standing();
  s["pool"] = nlohmann::json::array();
  s["game"]["question"] = nullptr;
  WriteDataFile("standing.json", s.dump());
  Relaunch();
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Question 3 - 20 points - 3 lives");
  Press("Canvas/StartPanel/Play");
  Frames(20);
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Finish");
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Won"), "20");
  EXPECT_EQ(QuestionsLeft(), 12u) << "the whole bank again";
}

TEST_F(ContinueTest, AContinuedGameWithNoLifeLeftGetsTheLivesOffer) {
  WriteBank(12);
  Start();
  Play(2);
  Player::numVid = 1;
  FinishFailed();  // the offer opens; the process is lost
  ASSERT_TRUE(Visible("Canvas/LivesPopup"));
  Relaunch();
  Start();
  EXPECT_EQ(Player::numVid, 0);
  EXPECT_TRUE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), " Out Of Lives ");
}

}  // namespace
