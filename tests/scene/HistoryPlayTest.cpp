// The answer history in play: every press a row, every game's end a row,
// a continued game going on under its own row, a full disk said once.
#include <filesystem>

#include "engine/Database.h"
#include "engine/WallClock.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/ExitPanel.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"

using engine::DbStatus;
using game::Player;

namespace {
// Plays the quiz through its scene and then reads the history database with plain SQL to see which
// rows the play left behind. Games and attempts are separate tables: a press adds an attempt tied
// to its game, and the game's row stays open, with ended_at null, until the game is over or given
// up. The tests follow that row through a game over, a continued game, a game thrown away and a
// lost process, and the last one lets the database run out of room. SetUp fixes the clock and
// writes the bank before a scene starts.
constexpr int64_t kT0 = 1'800'000'000'000;
}

class HistoryPlayTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    // A known starting time lets the rows be checked against kT0. The clock is not frozen, though:
    // it goes on with the game, so a later press gets a later time.
    engine::WallClock::Fix(kT0, 60);
    // The 4 is the bank's version, which the attempt rows must carry.
    WriteBank(30, 4);
  }
  engine::DbConnection& db() { return *refs.history->store().db(); }
  // Gives the first column of the first row, so it also reads single values such as a score. A
  // query that fails or finds no row gives -1, which no count can equal, so a broken query fails
  // the test instead of passing as zero.
  int64_t Count(const std::string& sql) {
    DbStatus s;
    auto q = db().Prepare(sql, s);
    return q && q->Step() == DbStatus::Row ? q->Int(0) : -1;
  }
  std::string TextOf(const std::string& sql) {
    DbStatus s;
    auto q = db().Prepare(sql, s);
    return q && q->Step() == DbStatus::Row ? q->Text(0) : "<none>";
  }
  std::string Question() { return TextAt("Canvas/Quiz/QuestionText"); }
  // Needs a game that still has its three lives: three failed questions use them up, and declining
  // the offer of more ends the game.
  void GameOver() {
    for (int i = 0; i < 3; ++i) FinishFailed();
    Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
    Advance(2);
    ASSERT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Game Over");
  }
};

TEST_F(HistoryPlayTest, EveryPressIsARowOfItsGame) {
  Start();
  const std::string q = Question();  // "Q7": shipped id 7, right answer "R7"
  const int id = std::stoi(q.substr(1));
  // Read before the press, while WrongOption still names the option that AnswerWrong will take.
  const std::string wrong = *WrongOption()->Option.text;
  AnswerWrong();
  Advance(WrongCycle());
  FinishCorrect();

  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE mode = 'normal' AND ended_at IS NULL"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), 2);
  DbStatus s;
  auto rows = db().Prepare(
      "SELECT question, bank_version, language, topic, answer, pressed, correct, attempt, points, at"
      " FROM attempts ORDER BY id",
      s);
  ASSERT_EQ(rows->Step(), DbStatus::Row);
  EXPECT_EQ(rows->Int(0), id);
  EXPECT_EQ(rows->Int(1), 4);
  EXPECT_EQ(rows->Text(2), "en");
  EXPECT_EQ(rows->Text(3), "Topic " + std::to_string(id % 3));
  EXPECT_EQ(rows->Text(4), "R" + std::to_string(id));
  EXPECT_EQ(rows->Text(5), wrong);
  EXPECT_EQ(rows->Int(6), 0);
  EXPECT_EQ(rows->Int(7), 1);
  EXPECT_EQ(rows->Int(8), 0);
  const int64_t firstAt = rows->Int(9);
  EXPECT_GE(firstAt, kT0);
  // The second row is the same question answered right: attempt 2, worth 7 where a first press
  // would earn 10.
  ASSERT_EQ(rows->Step(), DbStatus::Row);
  EXPECT_EQ(rows->Text(5), "R" + std::to_string(id));
  EXPECT_EQ(rows->Int(6), 1);
  EXPECT_EQ(rows->Int(7), 2);
  EXPECT_EQ(rows->Int(8), 7);
  EXPECT_GT(rows->Int(9), firstAt);  // the calendar moved on with the game

  // A question counts as missed once it was pressed wrong, even if it was answered right
  // afterwards, and only the wrong text is listed.
  ASSERT_EQ(refs.history->Missed().size(), 1u);
  EXPECT_EQ(refs.history->Missed()[0].question, id);
  EXPECT_EQ(refs.history->Missed()[0].pressed, std::vector<std::string>{wrong});
}

// The first frame is drawn without waiting for the file (a browser page's
// start); a press that comes before it opened is kept all the same.
TEST_F(HistoryPlayTest, TheFileOpensAfterTheFirstFrameOrAtTheFirstPress) {
  const std::string file = DataFile(game::HistoryStore::kFile);
  // The scene is built by hand instead of through Start, because the test has to decide exactly
  // how many frames have run when it looks for the file.
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(file));
  Frames(1);
  EXPECT_TRUE(std::filesystem::exists(file));

  Relaunch();
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  game::Question q;
  q.id = 7;
  q.options = {{"R7", true}, {"W7", false}};
  // Only one frame has run, so the file is not open yet and this attempt has to open it. Without
  // that the row would be lost.
  refs.history->Attempt(q, q.options[1], 1, 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts WHERE question = 7 AND pressed = 'W7'"), 1);
}

TEST_F(HistoryPlayTest, AGameOverEndsItsRowWithTheScore) {
  Start();
  FinishCorrect();
  FinishCorrect();
  GameOver();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE ended_at IS NOT NULL"), 1);
  EXPECT_EQ(TextOf("SELECT outcome FROM games"), "over");
  EXPECT_EQ(Count("SELECT score FROM games"), 20);
  EXPECT_EQ(Count("SELECT questions FROM games"), 5);
  EXPECT_EQ(Count("SELECT lives_used FROM games"), 3);
  // A failed question takes three wrong presses, so three of them add 9 rows to the 2 right
  // answers.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM attempts"), 2 + 9);
  // The review of the game over holds its three failed questions.
  EXPECT_EQ(refs.history->Missed().size(), 3u);
}

TEST_F(HistoryPlayTest, AContinuedGameGoesOnUnderItsRow) {
  Start();
  FinishFailed();
  FinishCorrect();
  refs.exitPanel->Yes();
  Relaunch();
  Start();  // Continue
  // The question was failed before the relaunch and nothing has been pressed since, so it must
  // have come back from the stored rows.
  EXPECT_EQ(refs.history->Missed().size(), 1u);
  FinishCorrect();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games"), 1);
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT game) FROM attempts"), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games WHERE ended_at IS NULL"), 1);
}

TEST_F(HistoryPlayTest, AGameThrownAwayEndsAsItStood) {
  Start();
  FinishFailed();
  FinishCorrect();
  refs.exitPanel->Yes();
  Relaunch();
  Start(false);
  Press("Canvas/StartPanel/NewGame");  // the topic screen first
  Press("Canvas/TopicPanel/Everything");
  Press("Canvas/NewGameConfirm/Window/Yes");
  EXPECT_EQ(TextOf("SELECT outcome FROM games"), "left");
  // The row is closed with the kept game's figures: one question failed and one right give 10
  // points, 2 questions and 1 life used.
  EXPECT_EQ(Count("SELECT score FROM games"), 10);
  EXPECT_EQ(Count("SELECT questions FROM games"), 2);
  EXPECT_EQ(Count("SELECT lives_used FROM games"), 1);
  FinishCorrect();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM games"), 2);
  EXPECT_TRUE(refs.history->Missed().empty());
}

TEST_F(HistoryPlayTest, WhatALaunchDoesNotContinueHasEnded) {
  Start();
  FinishCorrect();
  // Lost with the process: no exit, no standing of a game to continue.
  std::filesystem::remove(DataFile("standing.json"));
  Relaunch();
  // Play is not pressed: the launch alone has to close the open row.
  Start(false);
  EXPECT_EQ(TextOf("SELECT outcome FROM games"), "left");
  EXPECT_EQ(Count("SELECT score FROM games"), 10);
}

TEST_F(HistoryPlayTest, AFullDiskIsToldOnceAndPlayGoesOn) {
  {
    // Small pages, so the rows of a few presses need a new one.
    DbStatus s;
    std::string e;
    auto made = engine::Database::Backend()->Open(DataFile("history.sqlite3"), {}, s, e);
    // SQLite applies a new page size to an existing file through VACUUM, and this has to happen
    // before Start, when the history opens the file and fills it.
    ASSERT_EQ(made->Exec("PRAGMA page_size=512; PRAGMA user_version=0; VACUUM"), DbStatus::Ok);
  }
  Start();
  FinishCorrect();
  DbStatus s;
  auto pages = db().Prepare("PRAGMA page_count", s);
  ASSERT_EQ(pages->Step(), DbStatus::Row);
  // The limit is the file's present size, so rows still fit in the room left on its pages and the
  // first one that needs a new page meets a full disk.
  refs.history->store().LimitPagesForTest(static_cast<int>(pages->Int(0)));
  int noticeShown = 0;
  bool wasShown = false;
  for (int i = 0; i < 25; ++i) {
    AnswerCorrect();
    for (int f = 0; f < 90; ++f) {
      Frames(1);
      const bool shown = Visible("Canvas/HistoryNotice");
      // Counts the moments the notice appears, not the frames it stays up, so a notice that closes
      // and comes back would count twice.
      noticeShown += shown && !wasShown;
      wasShown = shown;
    }
    if (Visible("Canvas/ResultPopup")) {
      Advance(1.5f);
      Press("Canvas/ResultPopup/Window/CloseButton");
      if (Visible("Canvas/LivesPopup")) Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
    }
  }
  EXPECT_EQ(noticeShown, 1);
  EXPECT_EQ(log().Count("the disk is full"), 1u);
  // One question before the limit and 25 after it: all 26 were played, while fewer than 26 presses
  // found room in the table.
  EXPECT_EQ(Player::numContestadas, 26);
  EXPECT_LT(Count("SELECT COUNT(*) FROM attempts"), 26);
}
