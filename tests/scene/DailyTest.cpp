// The daily ten: the same ten for everyone on a day, one try a day, the
// normal game set aside and put back, a streak, and a result to share.
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/I18n.h"
#include "game/Ui.h"
#include "game/ads/AdInterfaces.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/ExitPanel.h"
#include "game/play/DailyRound.h"
#include "game/state/DailyRecord.h"
#include "game/state/Player.h"
#include "game/state/ShippedBank.h"
#include "scene/QuizSceneFixture.h"

using engine::LocalDate;
using game::DailyRecord;
using game::DailyRound;
using game::Player;
using game::QuestionsLeft;

namespace {

// Covers the daily ten from its date arithmetic up to the played round. The plain tests call
// LocalDate, DailyRound and DailyRecord directly, with Bank making questions that carry nothing
// but an id, which is all the pick may depend on. The DailyTest scenes then play rounds on a set
// date and compare the result card, daily.json and the normal game's saved files. The date and the
// bank are in place before Start, and a round played to its end leads from the start screen to the
// card and back.
std::vector<std::shared_ptr<game::Question>> Bank(int n, bool reversed = false) {
  std::vector<std::shared_ptr<game::Question>> bank;
  for (int i = 0; i < n; ++i) {
    auto q = std::make_shared<game::Question>();
    q->id = reversed ? n - 1 - i : i;
    bank.push_back(q);
  }
  return bank;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<game::Question>>& qs) {
  std::vector<int32_t> ids;
  for (const auto& q : qs) ids.push_back(q->id);
  return ids;
}

TEST(LocalDateTest, DaysCountAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* text;
    int64_t days;
  };
  // The day numbers can be checked against each other: 2026 has 365 days, so 2027-01-02 is 20454 +
  // 365 + 1 = 20820. The last case lies before the epoch and must give -1, and the way back from
  // -1 must give the same date again.
  for (const Case& c : {Case{"1970-01-01", 0}, Case{"2000-02-29", 11016}, Case{"2026-01-01", 20454},
                        Case{"2027-01-02", 20820}, Case{"1969-12-31", -1}}) {
    auto d = LocalDate::Parse(c.text);
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->DaysSinceEpoch(), c.days) << c.text;
    EXPECT_EQ(LocalDate::FromDaysSinceEpoch(c.days), *d) << c.text;
    EXPECT_EQ(d->Text(), c.text);
  }
  EXPECT_EQ(LocalDate::Parse("2026-12-31")->Plus(1), (LocalDate{2027, 1, 1}));
  // The refused texts cover a leap day in a common year, a month 13, a month of one digit and a
  // short year. "-202-01-01" has the right length and its dashes in the right places, so only a
  // look at the digits themselves turns it down.
  for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "26-01-01x", "-202-01-01", ""})
    EXPECT_FALSE(LocalDate::Parse(bad)) << bad;
}

// The ten come from the date and the bank's ids alone: any order of the
// bank, any seed of the game's own draws, any machine.
TEST(DailyPickTest, TheSameDayGivesTheSameTenFromTheSameBank) {
  const LocalDate day{2027, 3, 14};
  const auto ten = Ids(DailyRound::Pick(Bank(200), day));
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten, Ids(DailyRound::Pick(Bank(200, true), day)));
  // Written down once: a change of the draw would give every player
  // another ten than the others on the same day.
  EXPECT_EQ(ten, (std::vector<int32_t>{72, 94, 90, 44, 75, 60, 118, 132, 127, 150}));
  EXPECT_NE(ten, Ids(DailyRound::Pick(Bank(200), day.Plus(1))));
  std::set<int32_t> distinct(ten.begin(), ten.end());
  EXPECT_EQ(distinct.size(), 10u);
  EXPECT_EQ(DailyRound::Pick(Bank(4), day).size(), 4u) << "a small bank gives what it has";
  // The number counts from 1, not 0: 2027-01-02 is 366 days after 2026-01-01, which makes it day
  // 367. The scene tests below expect that same 367 on screen.
  EXPECT_EQ(DailyRound::Number(LocalDate{2026, 1, 1}), 1);
  EXPECT_EQ(DailyRound::Number(LocalDate{2027, 1, 2}), 367);
}

TEST(DailyRecordTest, TheStreakCountsDaysInARow) {
  DailyRecord r;
  const LocalDate d{2027, 2, 27};
  r.Start(d, 1, 10);
  EXPECT_EQ(r.streak, 1);
  r.Start(d.Plus(1), 2, 10);
  r.Start(d.Plus(2), 3, 10);  // across the end of February
  EXPECT_EQ(r.streak, 3);
  // StreakOn answers for a given day without changing the record: the last round was on d + 2, so
  // d + 3 can still extend the streak, while on d + 4 the day between was missed.
  EXPECT_EQ(r.StreakOn(d.Plus(3)), 3) << "still alive the day after";
  EXPECT_EQ(r.StreakOn(d.Plus(4)), 0) << "a missed day ends it";
  EXPECT_TRUE(r.PlayedOn(d.Plus(2)));
  EXPECT_TRUE(r.PlayedOn(d.Plus(1))) << "a clock put back finds the day played";
  EXPECT_FALSE(r.PlayedOn(d.Plus(3)));
  // Two days without a round lie between d + 2 and d + 5, so the streak starts again at 1 while
  // best keeps the 3 reached before.
  r.Start(d.Plus(5), 4, 10);
  EXPECT_EQ(r.streak, 1);
  EXPECT_EQ(r.best, 3);

  DailyRecord back;
  std::string error;
  ASSERT_TRUE(DailyRecord::Parse(r.ToText(), back, error)) << error;
  EXPECT_EQ(back.ToText(), r.ToText());
  // Each text is valid JSON and must fail for what it holds: no object at all, a missing field, a
  // 30th of February, and three marks for a round of two questions.
  for (
      const char* bad :
      {"[]", R"({"streak": 1})", R"({"streak": 1, "best": 1, "last": {"date": "2027-02-30"}})",
       R"({"streak":1,"best":1,"last":{"date":"2027-01-01","number":1,"questions":2,"score":0,"marks":"RRR","done":false}})"})
    EXPECT_FALSE(DailyRecord::Parse(bad, back, error)) << bad;
}

// Notes how many questions had been answered at each advert, so a failing test shows where in the
// game the advert came and not just that it came.
struct CountingAds : engine::Component, game::IInterstitialAds {
  std::vector<int> shownAt;
  void ShowInterstitialAd() override { shownAt.push_back(Player::numContestadas); }
};

constexpr LocalDate kDay{2027, 1, 2};

class DailyTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    SetToday(kDay);
  }
  nlohmann::json Record() { return nlohmann::json::parse(ReadDataFile("daily.json")); }
  // The normal game's files, as they are on disk.
  std::string SavedFiles() {
    std::string all;
    // The separator keeps the three contents apart, so text moving from one file to the next would
    // still change the result.
    for (const char* f : {"standing.json", "openJsonData.json", "session.json"}) all += ReadDataFile(f) + "|";
    return all;
  }
};

TEST_F(DailyTest, TheDailyTenSetsTheGameAsideAndPutsItBackUntouched) {
  WriteBank(40);
  auto* ads = Make("Ads")->AddComponent<CountingAds>();
  Start();
  FinishCorrect();
  FinishFailed();
  refs.exitPanel->Yes();  // a kept game: 10 points, two lives, question 3
  Relaunch();
  ads = Make("Ads")->AddComponent<CountingAds>();
  Start(false);
  const std::string question = TextAt("Canvas/Quiz/QuestionText");
  // Taken after the launch and before the round, so whatever the launch itself writes is already
  // in it and a later difference can come only from the round.
  const std::string saved = SavedFiles();
  EXPECT_EQ(TextAt("Canvas/StartPanel/Daily/Label"), "DAILY TEN");
  EXPECT_EQ(TextAt("Canvas/StartPanel/DailyStatus"), "Day 367 - ten questions, the same for everyone");

  Press("Canvas/StartPanel/Daily");
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(Player::numVid, 3);
  // The question screen says which round this is, and where in it.
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionLabel"), "DAILY TEN");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "1/10");
  // The expected order is worked out again from the shipped bank and the date, because the round
  // has to draw from the whole bank and not from the questions the kept game has left.
  const auto ten = DailyRound::Pick(game::ShippedBank::Questions(), kDay);
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionText"), *ten[0]->question) << "in the day's order";
  // The ten questions add up as four right (40), one right at the second press (7), one failed (0)
  // and four right (40), which is 87. The marks follow the same order: RRRR, L, F, RRRR, and the
  // shared text shows L as yellow and F as red.
  for (int i = 0; i < 4; ++i) FinishCorrect();
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "5/10");
  EXPECT_FALSE(Visible("Canvas/Quiz/TopBar/Progress/Countdown")) << "the round's end is no checkpoint";
  AnswerWrong();
  Advance(WrongCycle());
  FinishCorrect();  // worth 7
  FinishFailed();
  for (int i = 0; i < 4; ++i) FinishCorrect();
  // The round has gone well past five questions, the point where the normal game shows its first
  // interstitial, so an empty list means the round holds the adverts back.
  EXPECT_TRUE(ads->shownAt.empty()) << "no advert inside the round";
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  ASSERT_TRUE(Visible("Canvas/DailyCard"));
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Score"), "87 of 100 points");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Day"), "Day 367");
  EXPECT_EQ(Record().at("last").at("marks"), "RRRRLFRRRR");
  EXPECT_EQ(SavedFiles(), saved) << "the normal game's files are never touched";

  Press("Canvas/DailyCard/Window/Copy");
  ASSERT_EQ(clipboard.copied.size(), 1u);
  EXPECT_EQ(clipboard.copied[0],
            "Picture Quiz - daily ten #367\n🟩🟩🟩🟩🟨🟥🟩🟩🟩🟩\n87 of 100 points");
  EXPECT_TRUE(Visible("Canvas/DailyCard/Window/Copied"));
  Press("Canvas/DailyCard/Window/Close");

  // Back on the start screen, the kept game as it was.
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  EXPECT_FALSE(Visible("Canvas/Quiz/TopBar/ExitButton"));
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Question 3 - 10 points - 2 lives");
  EXPECT_EQ(TextAt("Canvas/StartPanel/Daily/Label"), "TODAY'S RESULT");
  EXPECT_EQ(TextAt("Canvas/StartPanel/DailyStatus"), "Played today: 87 points - streak: 1 day");
  Press("Canvas/StartPanel/Play");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionText"), question);
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Score/Total"), "10");
  EXPECT_EQ(TextAt("Canvas/Quiz/TopBar/Lives/Count"), "2");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionLabel"), "QUESTION");
  EXPECT_EQ(TextAt("Canvas/Quiz/QuestionNumber"), "3");
  FinishCorrect();
  // The kept 10 points plus 10 for this answer; none of the round's 87 may leak into the normal
  // total.
  EXPECT_EQ(Player::total, 20);
  // The history keeps the round under its own mode, the normal game's
  // record going on beside it.
  const game::Statistics stats = refs.history->ReadStatistics();
  EXPECT_EQ(stats.dailyPlayed, 1);
  EXPECT_EQ(stats.longestDailyStreak, 1);
  EXPECT_EQ(game::AnswerHistory::Mode(), game::AnswerHistory::kNormal);
}

TEST_F(DailyTest, OneTryADayAndAStreakOfDaysInARow) {
  WriteBank(40);
  Start(false);
  Press("Canvas/StartPanel/Daily");
  for (int i = 0; i < 10; ++i) FinishCorrect();
  Press("Canvas/DailyCard/Window/Close");
  // The start screen staying visible behind the card is what tells a look at the result from a new
  // round, which hides that screen.
  Press("Canvas/StartPanel/Daily");  // today's result again, not a second round
  EXPECT_TRUE(Visible("Canvas/DailyCard"));
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
  Press("Canvas/DailyCard/Window/Close");
  EXPECT_TRUE(Visible("Canvas/StartPanel"));

  SetToday(kDay.Plus(1));
  Frames(61);  // the start screen sees the new day
  EXPECT_EQ(TextAt("Canvas/StartPanel/Daily/Label"), "DAILY TEN");
  EXPECT_EQ(TextAt("Canvas/StartPanel/DailyStatus"), "Day 368 - streak: 1 day");
  Press("Canvas/StartPanel/Daily");
  for (int i = 0; i < 10; ++i) FinishCorrect();
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Streak"), "Streak: 2 days - best: 2 days");
  Press("Canvas/DailyCard/Window/Copy");
  // The streak joins the shared text from the second day on; the text copied after a first day
  // ends with the points.
  EXPECT_NE(clipboard.copied.back().find("100 of 100 points - streak: 2 days"), std::string::npos);
  clipboard.fail = true;
  Press("Canvas/DailyCard/Window/Copy");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Copied"), "The result could not be copied.");

  // A change of language while the card is up shows it in the new one.
  std::ifstream mo(std::string(QUIZ_ASSETS_DIR) + "/Resources/Locale/es.mo", std::ios::binary);
  // The real Spanish catalogue is copied into the test's own resources, where UseLanguage looks
  // for it. The card is already open, so LanguageChanged has to redraw its texts.
  WriteResource("Locale/es.mo", std::string(std::istreambuf_iterator<char>(mo), {}));
  ASSERT_TRUE(engine::i18n::UseLanguage("es"));
  scene().LanguageChanged();
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Score"), "100 de 100 puntos");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Streak"), "Racha: 2 días - mejor: 2 días");
  // The language is global and outlives this test, and the other tests compare English texts.
  engine::i18n::UseLanguage("en");
}

// The round belongs to the day it began: a clock that moves past midnight
// or back during it changes nothing of it.
TEST_F(DailyTest, ARoundBelongsToTheDayItBegan) {
  WriteBank(40);
  Start(false);
  Press("Canvas/StartPanel/Daily");
  FinishCorrect();
  SetToday(kDay.Plus(1));  // midnight
  // One question before midnight, eight after it and one with the clock put back make the ten, so
  // the round ends on a third date and must still be recorded under its first.
  for (int i = 0; i < 8; ++i) FinishCorrect();
  SetToday(kDay.Plus(-2));  // and a clock put back
  FinishCorrect();
  EXPECT_EQ(Record().at("last").at("date"), "2027-01-02");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Day"), "Day 367");
  Press("Canvas/DailyCard/Window/Close");
  EXPECT_EQ(TextAt("Canvas/StartPanel/Daily/Label"), "TODAY'S RESULT") << "no try for a day before the last";
  SetToday({2027, 1, 3});
  Frames(61);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Daily/Label"), "DAILY TEN") << "the new day has its own";
}

TEST_F(DailyTest, ARoundLeftHalfWayCountsAsPlayedWithItsScore) {
  WriteBank(40);
  Start(false);
  const std::string saved = SavedFiles();
  Press("Canvas/StartPanel/Daily");
  FinishCorrect();
  FinishCorrect();
  // The third question is left with one wrong press. It earns nothing, so the score stays at the
  // 20 points of the first two.
  AnswerWrong();
  Advance(WrongCycle());
  Press("Canvas/Quiz/TopBar/ExitButton");
  EXPECT_EQ(TextAt("Canvas/ExitPopup/Window/Text"),
            "Leaving ends today's ten: it counts as played, with the points you have now.");
  refs.exitPanel->Yes();
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(SavedFiles(), saved) << "leaving a round writes nothing of the normal game";
  EXPECT_EQ(Record().at("last").at("score"), 20);
  // The date counts as played although done is false; done is what separates this round from a
  // finished one and gives the card its note about leaving half-way.
  EXPECT_FALSE(Record().at("last").at("done"));

  Relaunch();
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/DailyStatus"), "Played today: 20 points - streak: 1 day");
  Press("Canvas/StartPanel/Daily");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Note"), "Left half-way: it counts as played. A new ten tomorrow.");
  EXPECT_EQ(TextAt("Canvas/DailyCard/Window/Score"), "20 of 100 points");
}

TEST_F(DailyTest, LosingTheThreeLivesEndsTheRoundWithoutAnOffer) {
  WriteBank(40);
  Start(false);
  Press("Canvas/StartPanel/Daily");
  // A failed question costs a life, so the third one ends the round after three of ten questions.
  // That is a proper end: the marks stop at FFF and done is true, unlike a round that was left.
  for (int i = 0; i < 3; ++i) FinishFailed();
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  EXPECT_FALSE(Visible("Canvas/ResultPopup")) << "no game over: the round's card";
  ASSERT_TRUE(Visible("Canvas/DailyCard"));
  EXPECT_EQ(Record().at("last").at("marks"), "FFF");
  EXPECT_TRUE(Record().at("last").at("done"));
  Press("Canvas/DailyCard/Window/Close");
  // The round ended with no lives, so a 3 here shows that closing the card put the normal game's
  // own state back, game over flag included.
  EXPECT_EQ(Player::numVid, 3) << "the normal game's lives";
  EXPECT_FALSE(Player::gameOver);
}

}  // namespace
