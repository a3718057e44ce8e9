/*
 * Drives the question database from the first-frame copy of the bank, through random draws, to the
 * refill at the end of a game. The loaded bank in ListFromJson stays whole while
 * Player::questionList is the working copy that shrinks as questions are finished. GetRandom
 * leaves the drawn position in Player::indexQuestion, and the caller erases that position before
 * drawing again. RestoreBackUp then closes the session, drops the stored bank, refills the working
 * list and starts the finish popup.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/Random.h"
#include "game/panels/ResultPanel.h"
#include "game/state/QuizDB.h"

using engine::LogLevel;
using game::ListFromJson;
using game::Player;
using game::Question;
using namespace statetest;

namespace {

const std::vector<std::string> kShipped = {"S0", "S1", "S2", "S3", "S4"};

// Builds its own scene through LaunchQuiz instead of Launch, so errorPanel stays null in these
// tests.
class QuizDBTest : public StateWorld {
 protected:
  // Scene order as in the game: the bank reader, the result panel, then the
  // database, so the reader's creation step has loaded the bank first.
  void LaunchQuiz() {
    engine::GameObject* holder = Make("Json");
    leer = holder->AddComponent<game::LeerJson>();
    escribir = holder->AddComponent<game::EscribirJson>();
    engine::GameObject* panel = Make("ResultPanel");
    result = panel->AddComponent<game::ResultPanel>();
    result->backgroundPopUp = Make("Background", panel);
    result->resultPopUp = Make("Popup", panel);
    result->TitleText = Make("Title", panel)->AddComponent<engine::Text>();
    result->textResult = Make("Result", panel)->AddComponent<engine::Text>();
    // Both popup parts start hidden, so a later check that the popup is active proves that
    // RestoreBackUp opened it.
    result->backgroundPopUp->SetActive(false);
    result->resultPopUp->SetActive(false);
    dbObject = Make("QuizDB");
    db = dbObject->AddComponent<game::QuizDB>();
    db->m_ResultPanel = result;
    Awaken();
    // The database makes its working copy in the first frame, so Player::questionList is ready for
    // the tests after this.
    Frames(1);
  }

  static std::vector<std::string> Names(const std::vector<std::shared_ptr<Question>>& list) {
    std::vector<std::string> out;
    for (const auto& q : list) out.push_back(q->question.value_or("<absent>"));
    return out;
  }
  // Gives an empty result both for an empty working list and for one that was never made; a test
  // that must tell them apart has to look at the optional itself.
  std::vector<std::string> Working() const {
    return Player::questionList ? Names(*Player::questionList) : std::vector<std::string>{};
  }

  // Finishes every question the way the game controller does.
  void FinishAll() {
    // Needs a working list that exists. If a draw gives null, the ASSERT leaves this helper at
    // once, which also keeps the loop from running forever.
    while (!Player::questionList->empty()) {
      ASSERT_TRUE(db->GetRandom());
      Player::questionList->erase(Player::questionList->begin() + Player::indexQuestion);
    }
  }

  game::ResultPanel* result = nullptr;
  game::QuizDB* db = nullptr;
  engine::GameObject* dbObject = nullptr;
};

TEST_F(QuizDBTest, FirstFrameCopiesTheBankOnce) {
  ShipBank(BankText(5, kShipped));
  LaunchQuiz();
  EXPECT_EQ(db->leerJson, leer);
  EXPECT_EQ(Working(), kShipped);
  EXPECT_TRUE(ListFromJson::copyList);
  EXPECT_TRUE(HasLine(LogLevel::Info, "COPY LIS NUM REGISTROS: 5"));
  EXPECT_FALSE(log().Contains("ERROR IN DATABASE"));

  // Shared records, separate membership.
  EXPECT_EQ(Player::questionList->front(), ListFromJson::listJson.front());
  Player::questionList->erase(Player::questionList->begin());
  EXPECT_EQ(ListFromJson::listJson.size(), 5u);

  // A later start-up in the same run copies nothing.
  log().Clear();
  // copyList is already true, so the new database keeps the working list of 5 - 1 = 4 questions
  // instead of filling it up to 5 again.
  Make("Second")->AddComponent<game::QuizDB>();
  Frames(1);
  EXPECT_EQ(Working().size(), 4u);
  EXPECT_TRUE(HasLine(LogLevel::Info, "COPY LIS NUM REGISTROS: 4"));
}

TEST_F(QuizDBTest, EmptyBankIsReportedAndDrawsNothing) {
  struct Case {
    const char* name;
    const char* bank;  // null: no shipped bank at all
  };
  for (Case c : {Case{"no questions", nullptr}, Case{"empty list", "{\"version\": 1, \"questions\": []}"}}) {
    SCOPED_TRACE(c.name);
    // GoogleTest runs these two once around the whole test, so they are called by hand to give
    // each case fresh files, statics and log.
    TearDown();
    SetUp();
    if (c.bank) ShipBank(c.bank);
    LaunchQuiz();
    EXPECT_TRUE(HasLine(LogLevel::Info, "COPY LIS NUM REGISTROS: 0"));
    EXPECT_TRUE(HasLine(LogLevel::Error, "ERROR IN DATABASE"));
    EXPECT_EQ(db->GetRandom(), nullptr);
    EXPECT_TRUE(HasLine(LogLevel::Error, "❌ No hay preguntas en la lista."));
  }
  // A working list that was never made.
  Player::questionList.reset();
  EXPECT_EQ(db->GetRandom(), nullptr);
}

TEST_F(QuizDBTest, OneQuestionIsAlwaysDrawnAtPositionZero) {
  ShipBank(BankText(5, {"Only"}));
  LaunchQuiz();
  for (int i = 0; i < 20; ++i) {
    // 99 lies outside a list of one, so the 0 checked below must come from this draw and not from
    // an earlier one.
    Player::indexQuestion = 99;
    auto q = db->GetRandom();
    ASSERT_TRUE(q);
    EXPECT_EQ(*q->question, "Only");
    EXPECT_EQ(Player::indexQuestion, 0);
  }
  EXPECT_TRUE(HasLine(LogLevel::Info, "PLAYER SESSION: close"));
}

TEST_F(QuizDBTest, OnePassDrawsEveryQuestionOnceInRandomOrder) {
  std::vector<std::string> tags;
  for (int i = 0; i < 30; ++i) tags.push_back(std::string("Q").append(std::to_string(i)));
  ShipBank(BankText(5, tags));
  LaunchQuiz();
  std::vector<std::string> drawn;
  while (!Player::questionList->empty()) {
    auto q = db->GetRandom();
    ASSERT_TRUE(q);
    // The position has to match the returned question before the erase, otherwise another question
    // would leave the list and this one could be drawn again.
    ASSERT_EQ((*Player::questionList)[Player::indexQuestion], q);
    drawn.push_back(*q->question);
    Player::questionList->erase(Player::questionList->begin() + Player::indexQuestion);
  }
  // A shuffle of 30 questions keeps its original order with a chance of 1 in 30!, so this check
  // does not fail by luck in practice.
  EXPECT_NE(drawn, tags);
  // Both lists are sorted as text, where Q10 comes before Q2. The order itself does not matter as
  // long as both sides use the same one.
  std::sort(drawn.begin(), drawn.end());
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(drawn, tags);
}

TEST_F(QuizDBTest, RestoreAfterResumedGameRefillsFromShippedBank) {
  ShipBank(BankText(5, kShipped));
  WriteDataFile("session.json", SessionText("open"));
  // Same version as the shipped bank and an "open" marker: the two conditions for resuming, so the
  // game starts on K0 and K1.
  WriteDataFile("openJsonData.json", BankText(5, {"K0", "K1"}));
  LaunchQuiz();
  ASSERT_EQ(Working(), (std::vector<std::string>{"K0", "K1"}));
  FinishAll();
  Player::total = 14;
  Player::numContestadas = 2;
  // Emptied so that entry 0 below is the first line RestoreBackUp writes. That line still says
  // "open", which shows it is logged before the session is closed.
  log().Clear();

  db->RestoreBackUp();
  // The finish popup's first step ran inside the call, on the old counters.
  EXPECT_TRUE(result->resultPopUp->activeSelf());
  EXPECT_EQ(result->textResult->text, "14");
  EXPECT_TRUE(Player::panelFinish);
  EXPECT_FALSE(Stored());
  EXPECT_EQ(Working(), kShipped);
  EXPECT_EQ(Player::session, "close");
  EXPECT_NE(ReadDataFile("session.json").find("\"session\": \"close\""), std::string::npos);
  ASSERT_GE(log().entries().size(), 2u);
  EXPECT_EQ(log().entries()[0].text, "RESTORE BACKUP PLAYER SESSION: open");
  EXPECT_TRUE(HasLine(LogLevel::Info, "OpenJSONData file deleted correctly."));

  // The title is set by a timed routine and not inside the call, so time has to pass first.
  Advance(0.3f);
  EXPECT_EQ(result->TitleText->text, "Finish");
}

TEST_F(QuizDBTest, RestoreWithoutStoredBankWarnsAndStillRefills) {
  ShipBank(BankText(5, kShipped));
  LaunchQuiz();
  FinishAll();
  db->RestoreBackUp();
  EXPECT_TRUE(HasLine(LogLevel::Warning, "OpenJSONData file does not exist."));
  EXPECT_FALSE(log().Contains("deleted correctly"));
  EXPECT_EQ(Working(), kShipped);
  EXPECT_TRUE(Player::panelFinish);
}

TEST_F(QuizDBTest, FinishRoutineBelongsToTheDatabase) {
  ShipBank(BankText(5, kShipped));
  LaunchQuiz();
  db->RestoreBackUp();
  // Hiding the database's object ends the routine it owns.
  dbObject->SetActive(false);
  // Longer than the 0.3 seconds that are enough for the title in the resumed-game test, so the
  // missing text means the routine stopped.
  Advance(0.5f);
  EXPECT_NE(result->TitleText->text, "Finish");
}

}  // namespace
