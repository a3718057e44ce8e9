// What the statistics, the confusions and the export read, on a real file.
#include "TestWorld.h"
#include "engine/WallClock.h"
#include "game/history/HistoryQueries.h"
#include "game/history/HistoryStore.h"

using game::AttemptRecord;
using game::GameEndRecord;
using game::HistoryQueries;
using game::HistoryStore;

namespace {
// Every time in this file is in milliseconds since the Unix epoch, so a day is 24 * 60 * 60 *
// 1000.
constexpr int64_t kDay = 86400000;
constexpr int64_t kT0 = 1'800'000'000'000;  // 2027-01-15 08:00 UTC
}  // namespace

// Each test writes games through the store's own calls and then reads the same database back
// through HistoryQueries, so both sides must agree on what a stored row means.
class HistoryQueriesTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    store.Open(DataFile(HistoryStore::kFile));
    // Asserted here so that a store that can't write fails at once, not later as counts that look
    // wrong.
    ASSERT_TRUE(store.writable());
  }
  // A game of `mode` started at `at`: each press is (question, topic,
  // answer, pressed, attempt); right when pressed is the answer.
  int64_t Game(const std::string& mode, int64_t at, int score,
               const std::vector<std::tuple<int, std::string, std::string, std::string, int>>& presses,
               bool ended = true) {
    int64_t g = store.StartGame(mode, at, 3, "en");
    int64_t t = at;
    for (const auto& [q, topic, answer, pressed, attempt] : presses) {
      AttemptRecord a;
      // The presses land one millisecond apart, the first at `at` + 1, so their times keep the
      // order of the list.
      a.at = ++t;
      a.question = q;
      a.bankVersion = 3;
      a.language = "en";
      a.topic = topic;
      a.answer = answer;
      a.pressed = pressed;
      a.correct = answer == pressed;
      a.attempt = attempt;
      a.points = a.correct ? 10 : 0;
      store.RecordAttempt(g, a);
    }
    // A game that never ended keeps its attempts but gets no end record and so no score.
    if (ended) {
      GameEndRecord e;
      e.at = t + 1;
      e.outcome = "over";
      e.score = score;
      e.questions = static_cast<int>(presses.size());
      store.EndGame(g, e);
    }
    return g;
  }
  HistoryStore store;
};

TEST_F(HistoryQueriesTest, StatisticsAddUpGamesTopicsScoresAndStreaks) {
  // Three normal games, one practice, daily rounds on days 0, 1, 2 and 5.
  Game("normal", kT0, 30,
       {{1, "Flags", "Chad", "Romania", 1}, {1, "Flags", "Chad", "Chad", 2}, {2, "Capitals", "Rome", "Rome", 1}});
  Game("normal", kT0 + kDay, 80, {{1, "Flags", "Chad", "Romania", 1}, {3, "Flags", "Peru", "Peru", 1}});
  Game("normal", kT0 + 2 * kDay, 20, {{2, "Capitals", "Rome", "Paris", 1}});
  Game("practice", kT0 + 3 * kDay, 99, {{1, "Flags", "Chad", "Chad", 1}});
  for (int day : {0, 1, 2, 5}) Game("daily", kT0 + day * kDay + 3600000, 50, {{3, "Flags", "Peru", "Peru", 1}});
  Game("normal", kT0 + 9 * kDay, 500, {{3, "Flags", "Peru", "Peru", 1}}, false);  // not ended: not counted

  // The offset of 0 minutes makes local days the UTC days, so the daily rounds, each begun at
  // 09:00, fall on days 0, 1, 2 and 5: the longest run is 3.
  engine::WallClock::Fix(kT0 + 10 * kDay, 0);
  auto st = HistoryQueries::Read(store.db(), 5);
  EXPECT_EQ(st.gamesPlayed, 7);  // 3 normal + 4 daily
  // Neither the practice game's 99 nor the 500 of the unfinished game counts.
  EXPECT_EQ(st.bestScore, 80);
  EXPECT_EQ(st.dailyPlayed, 4);
  EXPECT_EQ(st.longestDailyStreak, 3);
  // Oldest first, from finished normal games: the 50s of the daily rounds are left out.
  EXPECT_EQ(st.lastScores, (std::vector<int>{30, 80, 20}));
  ASSERT_EQ(st.topics.size(), 2u);
  EXPECT_EQ(st.topics[0].topic, "Capitals");
  EXPECT_EQ(st.topics[0].played, 2);
  EXPECT_EQ(st.topics[0].right, 1);
  EXPECT_EQ(st.topics[1].topic, "Flags");
  // By game: 1 + 2 + 1 practice + 4 daily + 1 unfinished = 9. The second try at Chad in the first
  // game is not counted, and the two presses of Romania are the misses.
  EXPECT_EQ(st.topics[1].played, 9);  // first tries of every game, practice and unfinished ones too
  EXPECT_EQ(st.topics[1].right, 7);
  ASSERT_GE(st.confusions.size(), 2u);
  EXPECT_EQ(st.confusions[0].answer, "Chad");
  EXPECT_EQ(st.confusions[0].pressed, "Romania");
  EXPECT_EQ(st.confusions[0].times, 2);
  EXPECT_EQ(st.confusions[1].pressed, "Paris");
}

TEST_F(HistoryQueriesTest, ADailyRoundBelongsToTheLocalDayItBegan) {
  // 23:30 and 00:30 local, an hour east of UTC: two days in a row.
  const int64_t midnightUtc = 1'800'057'600'000;  // 2027-01-16 00:00 UTC
  engine::WallClock::Fix(midnightUtc, 60);
  // 22:30 UTC and, below, 23:30 UTC: both on 15 January by UTC, which would give a streak of 1.
  // The 60 minutes added put the second on the 16th.
  Game("daily", midnightUtc - 2 * 3600000 + 30 * 60000, 10, {{1, "F", "A", "A", 1}});
  Game("daily", midnightUtc - 3600000 + 30 * 60000, 10, {{1, "F", "A", "A", 1}});
  EXPECT_EQ(HistoryQueries::Read(store.db(), 0).longestDailyStreak, 2);
}

// Days may come unsorted and repeated: 5, 5, 5 is one day, and 4, 5, 6 is the longest run in the
// fifth case. Day numbers below zero join up with those above.
TEST(HistoryRuns, LongestRunOfDays) {
  struct Case {
    std::vector<int64_t> days;
    int run;
  };
  for (const Case& c :
       std::vector<Case>{{{}, 0}, {{5}, 1}, {{5, 5, 5}, 1}, {{3, 1, 2}, 3}, {{1, 2, 4, 5, 6, 9}, 3}, {{-1, 0, 1}, 3}})
    EXPECT_EQ(HistoryQueries::LongestRun(c.days), c.run);
}

TEST(HistoryCsv, FieldsAreQuotedAndNeverRunAsFormulas) {
  struct Case {
    std::string in, out;
  };
  // Two rules that can meet in one field. A comma, quote or line break puts the field in quotes,
  // with inner quotes doubled; a leading =, +, - or @ gets an apostrophe, which makes a
  // spreadsheet take it as text. When both apply, the apostrophe goes inside the quotes.
  const std::vector<Case> cases = {
      {"Chad", "Chad"},
      {"", ""},
      {"Congo, Democratic Republic", "\"Congo, Democratic Republic\""},
      {"The \"Big\" Apple", "\"The \"\"Big\"\" Apple\""},
      {"two\nlines", "\"two\nlines\""},
      {"Côte d'Ivoire", "Côte d'Ivoire"},
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "'+1"},
      {"-5 °C", "'-5 °C"},
      {"@SUM(A1)", "'@SUM(A1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(HistoryQueries::CsvField(c.in), c.out) << c.in;
}

TEST_F(HistoryQueriesTest, TheExportHasAHeaderAndALineAnAttempt) {
  engine::WallClock::Fix(kT0, 60);
  Game("normal", kT0, 10, {{1, "Flags, Africa", "Chad", "=1+1", 1}, {1, "Flags, Africa", "Chad", "Chad", 2}});
  std::string csv, error;
  ASSERT_TRUE(HistoryQueries::ExportCsv(store.db(), csv, error)) << error;
  EXPECT_EQ(csv.rfind("\xEF\xBB\xBF", 0), 0u);
  // 08:00 UTC is written as 09:00 by the fixed offset, and the millisecond between the two presses
  // doesn't show. Lines end in CRLF, the last one too.
  const std::string expected =
      "\xEF\xBB\xBFwhen,game,mode,question,bank_version,language,topic,right_answer,pressed,correct,attempt,points\r\n"
      "2027-01-15 09:00:00,1,normal,1,3,en,\"Flags, Africa\",Chad,'=1+1,no,1,0\r\n"
      "2027-01-15 09:00:00,1,normal,1,3,en,\"Flags, Africa\",Chad,Chad,yes,2,10\r\n";
  EXPECT_EQ(csv, expected);
}

TEST_F(HistoryQueriesTest, AThisGamesMissesComeInOrderWithWhatWasPressed) {
  int64_t g = Game("normal", kT0, 0,
                   {{5, "F", "Chad", "Niger", 1},
                    {5, "F", "Chad", "Mali", 2},
                    {5, "F", "Chad", "Chad", 3},
                    {2, "F", "Peru", "Peru", 1},
                    {9, "F", "Laos", "Iran", 1},
                    {9, "F", "Laos", "Oman", 2},
                    {9, "F", "Laos", "Togo", 3}});
  // Question 2 was right at the first try, so it is absent. Question 5 lists its wrong presses
  // without the right one that followed; question 9 never got a right press, so it is failed.
  auto missed = HistoryQueries::MissedInGame(store.db(), g);
  ASSERT_EQ(missed.size(), 2u);
  EXPECT_EQ(missed[0].question, 5);
  EXPECT_EQ(missed[0].pressed, (std::vector<std::string>{"Niger", "Mali"}));
  EXPECT_FALSE(missed[0].failed);
  EXPECT_EQ(missed[1].question, 9);
  EXPECT_TRUE(missed[1].failed);
}
