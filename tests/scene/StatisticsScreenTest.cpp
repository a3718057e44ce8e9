// The statistics screen from the start screen: what it shows of the
// history, its empty look, and a reset that asks first.
#include <nlohmann/json.hpp>

#include "MoWriter.h"
#include "engine/Canvas.h"
#include "engine/I18n.h"
#include "engine/WallClock.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/StatisticsPanel.h"
#include "scene/QuizSceneFixture.h"

using game::AttemptRecord;
using game::GameEndRecord;

namespace {
// The moment the clock is fixed at; the records written by hand count up from it.
constexpr int64_t kT0 = 1'800'000'000'000;
}

// Games reach the history in two ways: Played writes them into the store of a scene just built, or
// the test plays them. Tests that use Played build the scene themselves instead of calling Start,
// because refs.history is there only after BuildQuizScene; those that go on to press buttons must
// then answer the first-launch warning too.
class StatisticsScreenTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    engine::WallClock::Fix(kT0, 0);
    WriteBank(12);
  }
  // Games written straight into the history: `scores` normal games, each
  // with a miss of "W1a" for question 1 and a right answer at question 2.
  void Played(const std::vector<int>& scores) {
    game::HistoryStore& store = refs.history->store();
    // Time moves one step for each attempt and each end: the first game starts at kT0, has
    // attempts at +1 and +2 and ends at +3, where the next one starts. Three games end at +9, well
    // before the +100 used by the mix-up test.
    int64_t t = kT0;
    for (int score : scores) {
      int64_t g = store.StartGame("normal", t, 1, "en");
      // std::tuple{...} turns the string literals into const char*, so both entries have one type
      // and can share the list.
      for (auto [q, topic, pressed] : {std::tuple{1, "Topic 1", "W1a"}, std::tuple{2, "Topic 2", "R2"}}) {
        AttemptRecord a;
        a.at = ++t;
        a.question = q;
        a.topic = topic;
        a.answer = "R" + std::to_string(q);
        a.pressed = pressed;
        a.correct = a.pressed == a.answer;
        store.RecordAttempt(g, a);
      }
      GameEndRecord e;
      e.at = ++t;
      e.outcome = "over";
      e.score = score;
      e.questions = 2;
      store.EndGame(g, e);
    }
  }
  // WriteBank(12)'s questions in Spanish (every text "es-" and the English
  // one), and a Spanish catalogue to switch to.
  void ShipSpanish() {
    nlohmann::ordered_json bank = {{"version", 1}, {"questions", nlohmann::ordered_json::array()}};
    for (int i = 0; i < 12; ++i) {
      const std::string n = std::to_string(i);
      // Ids, topics and the order of the options follow the English bank, so only the texts
      // differ. For i = 4: topic "es-Topic 1", picture "100-pic", right answer "es-R4", first
      // wrong one "es-W4a".
      bank["questions"].push_back({{"id", i},
                                   {"topic", "es-Topic " + std::to_string(i % 3)},
                                   {"image", std::to_string(100 + i % 2) + "-pic"},
                                   {"question", "es-Q" + n},
                                   {"option_correct", "es-R" + n},
                                   {"option2", "es-W" + n + "a"},
                                   {"option3", "es-W" + n + "b"},
                                   {"option4", "es-W" + n + "c"}});
    }
    WriteResource("jsonData.es.json", bank.dump(2));
    WriteResource("Locale/languages.json", R"([{"code": "en", "name": "English"}, {"code": "es", "name": "Español"}])");
    // No entries are given beyond the header: the tests look for the bank's Spanish texts, not for
    // translated labels.
    WriteResource("Locale/es.mo", MakeMo("Content-Type: text/plain; charset=UTF-8\n", {}));
  }
  void OpenStatistics() {
    Start(false);
    ASSERT_TRUE(Visible("Canvas/StartPanel/Statistics"));
    Press("Canvas/StartPanel/Statistics");
    ASSERT_TRUE(Visible("Canvas/Statistics"));
  }
};

TEST_F(StatisticsScreenTest, ItShowsWhatTheHistoryHolds) {
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Played({30, 80, 50});
  Frames(1);
  if (Visible("Canvas/WarningPanel")) Press("Canvas/WarningPanel/Window/Yes");
  Press("Canvas/StartPanel/Statistics");
  ASSERT_TRUE(Visible("Canvas/Statistics/Content"));
  EXPECT_FALSE(Visible("Canvas/Statistics/Empty"));
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Tiles/Games/Number"), "3");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Tiles/Best/Number"), "80");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Tiles/Streak/Number"), "0");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Topics/Bar1/Topic"), "Topic 1");
  // Topic 1 was missed in all three games, 0 of 3, and Topic 2 answered right in all three, 3 of
  // 3. No third topic was played, so Bar3 stays hidden.
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Topics/Bar1/Percent"), "0 %");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Topics/Bar2/Percent"), "100 %");
  EXPECT_FALSE(Visible("Canvas/Statistics/Content/Topics/Bar3"));
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Games/Title"), "Scores of your last 3 games");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Games/Top"), "80");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/MixUps/Line1"), "You answered W1a for R1 3 times");
  EXPECT_FALSE(Visible("Canvas/Statistics/Content/MixUps/Line2"));
  // The line: three points, two segments; the best game at the top.
  EXPECT_TRUE(Visible("Canvas/Statistics/Content/Games/Chart/Point3"));
  EXPECT_FALSE(Visible("Canvas/Statistics/Content/Games/Chart/Point4"));
  EXPECT_TRUE(Visible("Canvas/Statistics/Content/Games/Chart/Line2"));
  EXPECT_FALSE(Visible("Canvas/Statistics/Content/Games/Chart/Line3"));
  auto* chart = scene().Find("Canvas/Statistics/Content/Games/Chart");
  auto* best = scene().Find("Canvas/Statistics/Content/Games/Chart/Point2");
  // The scores are scaled to the best one: 80 of 80 puts the second point at the chart's full
  // height.
  EXPECT_FLOAT_EQ(best->rect().anchoredPosition.y, chart->rect().size().y);

  Press("Canvas/Statistics/Header/Close");
  EXPECT_FALSE(Visible("Canvas/Statistics"));
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
}

// Played in Spanish: the history names the topic as the English bank does,
// so its sums stay one in every language; the screens show it translated.
TEST_F(StatisticsScreenTest, ATopicIsOneInEveryLanguageAndShownInThePlayers) {
  ShipSpanish();
  ASSERT_TRUE(engine::i18n::UseLanguage("es"));
  Start();
  const std::string topic = TextAt("Canvas/Quiz/Topic");  // "es-Topic N"
  ASSERT_EQ(topic.rfind("es-Topic ", 0), 0u) << topic;
  FinishFailed();
  engine::DbStatus s;
  auto q = refs.history->store().db()->Prepare("SELECT DISTINCT topic FROM attempts", s);
  ASSERT_EQ(q->Step(), engine::DbStatus::Row);
  // Dropping the three characters of "es-" gives the English name, "Topic 2" from "es-Topic 2".
  // FinishFailed presses three times on one question, so DISTINCT leaves one row and the second
  // Step finds no more.
  EXPECT_EQ(q->Text(0), topic.substr(3));
  EXPECT_EQ(q->Step(), engine::DbStatus::Done);
  // The statement reads the first launch's database, so it is let go before the relaunch.
  q.reset();

  Relaunch();
  Start(false);
  Press("Canvas/StartPanel/Statistics");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Topics/Bar1/Topic"), topic);
  // The language is not part of the scene, so the test puts English back itself.
  engine::i18n::UseLanguage("en");
}

// A mix-up is kept in the language it was shown in: read in another, it
// is shown in the player's, and the same one from both is one line.
TEST_F(StatisticsScreenTest, AMixUpKeptInTwoLanguagesIsOneInThePlayers) {
  ShipSpanish();
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Played({30, 80, 50});  // "W1a" for "R1", three times, in English
  game::HistoryStore& store = refs.history->store();
  const int64_t g = store.StartGame("normal", kT0 + 100, 1, "es");
  AttemptRecord a;
  a.at = kT0 + 101;
  a.question = 1;
  a.language = "es";
  a.topic = "Topic 1";
  a.answer = "es-R1";
  a.pressed = "es-W1a";
  store.RecordAttempt(g, a);
  a.at = kT0 + 102;
  a.question = 3;
  a.answer = "es-R3";
  a.pressed = "es-W3b";
  store.RecordAttempt(g, a);
  Frames(1);
  if (Visible("Canvas/WarningPanel")) Press("Canvas/WarningPanel/Window/Yes");
  Press("Canvas/StartPanel/Statistics");
  // Three presses kept in English and one in Spanish add up to 4, because "es-W1a" for "es-R1" is
  // the same mix-up on question 1.
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/MixUps/Line1"), "You answered W1a for R1 4 times");
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/MixUps/Line2"), "You answered W3b for R3 once");
  EXPECT_FALSE(Visible("Canvas/Statistics/Content/MixUps/Line3"));

  ASSERT_TRUE(engine::i18n::UseLanguage("es"));
  // The screen is open while the language changes, so the scene has to be told before its lines
  // are read again.
  scene().LanguageChanged();
  EXPECT_NE(TextAt("Canvas/Statistics/Content/MixUps/Line1").find("es-W1a"), std::string::npos);
  EXPECT_NE(TextAt("Canvas/Statistics/Content/MixUps/Line1").find("es-R1"), std::string::npos);
  engine::i18n::UseLanguage("en");
}

TEST_F(StatisticsScreenTest, ANewPlayerIsToldWhatWillAppear) {
  OpenStatistics();
  EXPECT_TRUE(Visible("Canvas/Statistics/Empty"));
  EXPECT_FALSE(Visible("Canvas/Statistics/Content"));
  // With no history there is nothing to reset, so the button cannot be pressed.
  EXPECT_FALSE(scene().Find("Canvas/Statistics/Buttons/Reset")->GetComponent<engine::Button>()->interactable);
}

TEST_F(StatisticsScreenTest, ResetAsksFirstAndThenEmptiesTheHistory) {
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Played({40, 60});
  Frames(1);
  if (Visible("Canvas/WarningPanel")) Press("Canvas/WarningPanel/Window/Yes");
  Press("Canvas/StartPanel/Statistics");
  Press("Canvas/Statistics/Buttons/Reset");
  ASSERT_TRUE(Visible("Canvas/Statistics/ResetConfirm"));
  Press("Canvas/Statistics/ResetConfirm/Window/No");
  EXPECT_FALSE(Visible("Canvas/Statistics/ResetConfirm"));
  EXPECT_EQ(TextAt("Canvas/Statistics/Content/Tiles/Games/Number"), "2");
  Press("Canvas/Statistics/Buttons/Reset");
  Press("Canvas/Statistics/ResetConfirm/Window/Yes");
  EXPECT_TRUE(Visible("Canvas/Statistics/Empty"));
  // Asked of the history itself, so the empty look is not just the screen's doing: the two games
  // had left four attempts.
  EXPECT_EQ(refs.history->ReadStatistics().attempts, 0);
  // Play goes on recording into the emptied history.
  Press("Canvas/Statistics/Header/Close");
  Press("Canvas/StartPanel/Play");
  FinishCorrect();
  EXPECT_EQ(refs.history->ReadStatistics().attempts, 1);
}

// Every block stays inside the canvas, clear of the banner's strip, in
// portrait and in landscape windows.
TEST_F(StatisticsScreenTest, EveryBlockFitsTheWindowInBothShapes) {
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Played({10, 20});
  for (engine::Vector2 canvas : {engine::Vector2{1080, 1920}, engine::Canvas::ForOutput(1280, 720),
                                 engine::Canvas::ForOutput(1920, 1080), engine::Canvas::ForOutput(1728, 1080)}) {
    SCOPED_TRACE(std::to_string(canvas.x) + "x" + std::to_string(canvas.y));
    engine::Canvas::SetSize(canvas);
    Frames(1);
    // Shown directly, without the start screen's button, so the warning need not be answered; a
    // frame then runs before the blocks are measured.
    scene().Find("Canvas/Statistics")->SetActive(true);
    Frames(1);
    std::vector<engine::Rect> placed;
    for (const char* path :
         {"Header", "Content/Tiles", "Content/Topics", "Content/Games", "Content/MixUps", "Buttons"}) {
      auto* o = scene().Find(std::string("Canvas/Statistics/") + path);
      ASSERT_NE(o, nullptr) << path;
      engine::Rect r = o->rect().WorldBounds();
      EXPECT_GE(r.x, -1) << path;
      EXPECT_LE(r.x + r.width, canvas.x + 1) << path;
      EXPECT_LE(r.y + r.height, canvas.y + 1) << path;
      // y grows upwards, so this keeps the lowest 150 units clear. As with the edges above, one
      // unit is allowed for rounding.
      EXPECT_GE(r.y, 150 - 1) << path << ": over the banner's strip";
      // Here o is an earlier block's rectangle. Blocks count as overlapping only when they share
      // more than one unit both ways: one ending at 300 and the next starting there passes, since
      // 300 < 299 is false.
      for (const engine::Rect& o : placed)
        EXPECT_FALSE(r.x < o.x + o.width - 1 && o.x < r.x + r.width - 1 && r.y < o.y + o.height - 1 &&
                     o.y < r.y + r.height - 1)
            << path << " overlaps a block before it";
      placed.push_back(r);
    }
  }
}
