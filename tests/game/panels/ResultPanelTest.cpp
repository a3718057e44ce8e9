/*
 * Drives the result popup through simulated frames and checks what the player sees, hears and
 * finds saved. Each test sets the static totals in Player, opens the panel directly or through one
 * of its routines, lets time pass, and then reads the widgets, the played voices, the log and the
 * data files. The totals must be set before the opening, because the percentage is worked out
 * there. The Player statics outlive a test, so the fixture resets them before and after each one.
 * An empty rating text means that the bar is still running, and the waiting loops depend on that.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Application.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/ResultPanelRig.h"
#include "game/state/EscribirJson.h"
#include "game/state/Player.h"

using game::Player;

namespace {

// Starts routines the way the game controller does: owned by someone else.
class RoutineHost : public engine::Component {};

// The image name carries the id, so a saved bank can be checked for which questions it holds and
// in what order.
std::shared_ptr<game::Question> MakeQuestion(int id) {
  auto q = std::make_shared<game::Question>();
  q->id = id;
  q->topic = "Flags";
  q->image = "img" + std::to_string(id);
  q->question = "Which flag?";
  q->options = {
      {std::string("A"), true}, {std::string("B"), false}, {std::string("C"), false}, {std::string("D"), false}};
  return q;
}

class ResultPanelTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Player::ResetStatics();
    UseOwnResources();
    // The version is there to be found again: the bank saved at game over must carry the same 7.
    WriteResource("jsonData.json", R"({"version": 7, "questions": []})");

    auto* canvas = Make("Canvas");
    effects = Make("Effects", canvas)->AddComponent<game::UIEffectsManager>();
    Make("Audio", canvas)->AddComponent<game::AudioManager>();
    Make("Writer", canvas)->AddComponent<game::EscribirJson>();
    host = Make("Controller", canvas)->AddComponent<RoutineHost>();
    rig.Build(scene(), canvas, effects);
    // The panel is awakened first and hidden afterwards, so it is set up but closed when a test
    // begins. The audio is cleared last, so that the voice counts start from zero.
    Awaken();
    panel()->SetInactive();
    Frames(1);
    audio.Clear();
  }
  void TearDown() override {
    Player::ResetStatics();
    // The static Instance of the audio manager would otherwise reach into the next test, whose
    // scene has its own.
    game::AudioManager::ResetStatics();
    TestWorld::TearDown();
  }

  game::ResultPanel* panel() { return rig.panel; }
  void SetQuestionsLeft(int n) {
    // The list is optional, and emplace makes it exist even for n = 0: no question left is then an
    // empty list, not an absent one. Ids run from 100.
    Player::questionList.emplace();
    for (int i = 0; i < n; ++i) Player::questionList->push_back(MakeQuestion(100 + i));
  }
  // Frames until the rating shows (or a generous bound).
  void RunUntilRated() {
    // Running into the bound is no failure here; the text stays empty and the caller's next check
    // reports it. A rating still shown from an earlier opening would end the loop at once, so the
    // panel has to be closed in between.
    for (int i = 0; i < 2000 && panel()->approvedText->text.empty(); ++i) Frames(1);
  }

  game::UIEffectsManager* effects = nullptr;
  RoutineHost* host = nullptr;
  panels_test::ResultRig rig;
};

// ---- the bar and the rating ------------------------------------------------

struct RatingCase {
  // The percentage is the points against ten for each answered question, as a whole number: 7
  // points in 3 questions are 7 / 30, shown as 23.
  int total;
  int answered;
  int percent;
  const char* rating;
  engine::Color color;  // rating text, and the bar at the end
  const char* sound;
  friend void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.percent << " %"; }
};

class ResultPanelRatingTest : public ResultPanelTest, public ::testing::WithParamInterface<RatingCase> {};

// The colour expected while the bar climbs, by the step's own value and not by the final
// percentage: a run to 90 is red up to 48, yellow from 52 to 68 and green from 72.
engine::Color StepColour(int i) {
  if (i < 50) return engine::Color::Red();
  if (i < 70) return engine::Color::Yellow();
  return engine::Color::Green();
}

TEST_P(ResultPanelRatingTest, BarStepsByFourThenJumpsAndRates) {
  const RatingCase& c = GetParam();
  Player::total = c.total;
  Player::numContestadas = c.answered;
  SetQuestionsLeft(3);

  struct Step {
    std::string text;
    float fill;
    engine::Color color;
    double time;
  };
  std::vector<Step> steps;
  auto* bar = panel()->barFilled;
  auto* progress = panel()->progressText;
  // Keeps one entry per change of text, with the time it was first seen, so frames spent waiting
  // add nothing. The steps end in two spaces and the final value in one, so at 100 the last step
  // and the jump to the same number still count as two entries.
  auto sample = [&] {
    if (steps.empty() || steps.back().text != progress->text)
      steps.push_back({progress->text, bar->fillAmount, bar->color, engine::Time::timeAsDouble()});
  };

  panel()->Active();
  sample();  // the first step runs inside Active()
  EXPECT_EQ(panel()->textResult->text, std::to_string(c.total));
  EXPECT_EQ(panel()->textTotal->text, std::to_string(c.answered * 10));
  EXPECT_EQ(Player::totalValorPreguntas, c.answered * 10);
  EXPECT_FLOAT_EQ(Player::porcentaje, static_cast<float>(c.percent));
  for (int i = 0; i < 2000 && panel()->approvedText->text.empty(); ++i) {
    Frames(1);
    // Once the rating shows, the bar may have been recoloured, so that frame is left out of the
    // steps.
    if (panel()->approvedText->text.empty()) sample();
  }
  double ratedAt = engine::Time::timeAsDouble();

  // Steps 0, 4, ... up to the largest multiple of 4 not above p, then p.
  std::vector<Step> expected;
  // For 23 this gives 0, 4, 8, 12, 16, 20 and then 23: seven entries.
  for (int i = 0; i <= c.percent; i += 4)
    expected.push_back({std::to_string(i) + " %  ", i / 100.0f, StepColour(i), 0});
  // The jump keeps the colour of the step before it. At 50 the last step is 48, so the bar is
  // still red at "50 % " and turns yellow only with the rating.
  expected.push_back({std::to_string(c.percent) + " % ", c.percent / 100.0f, expected.back().color, 0});
  ASSERT_EQ(steps.size(), expected.size());
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_EQ(steps[k].text, expected[k].text);
    EXPECT_FLOAT_EQ(steps[k].fill, expected[k].fill);
    EXPECT_EQ(steps[k].color, expected[k].color);
    if (k > 0) {
      // Frames can only lengthen a wait, so just the lower bound is checked, with a little room
      // for rounding.
      EXPECT_GE(steps[k].time - steps[k - 1].time, panel()->m_waitTime - 1e-4);
    }
  }
  EXPECT_GE(ratedAt - steps.back().time, panel()->m_waitTime - 1e-4);

  EXPECT_EQ(panel()->approvedText->text, c.rating);
  EXPECT_EQ(panel()->approvedText->color, c.color);
  EXPECT_EQ(bar->color, c.color);
  // One tick for each step of four and none for the jump: 23 gives 6. The result sound comes last
  // and makes 7 voices.
  EXPECT_EQ(audio.CountPlayed("tick"), static_cast<size_t>(c.percent / 4 + 1));
  ASSERT_FALSE(audio.voices().empty());
  EXPECT_EQ(audio.voices().back().clip, c.sound);
  EXPECT_EQ(audio.voices().size(), static_cast<size_t>(c.percent / 4 + 2));
  EXPECT_EQ(panel()->m_audioResult->name, c.sound);
  EXPECT_TRUE(log().Contains("PANEL RESULT QUESTIONLIST.COUNT 3"));
}

// The values sit on the edges where the rating changes, with 49 and 50 on both sides of the first
// one. The percentage also names the test, so it must differ from case to case.
INSTANTIATE_TEST_SUITE_P(
    Percentages, ResultPanelRatingTest,
    ::testing::Values(RatingCase{0, 1, 0, "!!Try to Improve!!", engine::Color::Red(), "incorrect"},
                      RatingCase{7, 3, 23, "!!Try to Improve!!", engine::Color::Red(), "incorrect"},
                      RatingCase{49, 10, 49, "!!Try to Improve!!", engine::Color::Red(), "incorrect"},
                      RatingCase{50, 10, 50, "!!Not Bad!!", engine::Color::Yellow(), "approved"},
                      RatingCase{70, 10, 70, "!! Good !!", engine::Color::Green(), "good"},
                      RatingCase{90, 10, 90, "!!Very good!!", engine::Color::Green(), "good"},
                      RatingCase{100, 10, 100, "!!Excellent!!", engine::Color::Green(), "good"}),
    [](const ::testing::TestParamInfo<RatingCase>& info) { return "p" + std::to_string(info.param.percent); });

TEST_F(ResultPanelTest, NoAnsweredQuestionKeepsThePreviousResult) {
  Player::total = 30;
  Player::numContestadas = 4;
  panel()->Active();
  RunUntilRated();
  ASSERT_FLOAT_EQ(Player::porcentaje, 75);

  // With nothing answered there is nothing to divide by, so the 75 % and the 40 possible points of
  // the first opening must stay.
  Player::numContestadas = 0;
  Player::total = 0;
  // Closing empties the rating; without it the second wait would stop on the old text.
  panel()->DesActive();
  panel()->Active();
  EXPECT_FLOAT_EQ(Player::porcentaje, 75);
  EXPECT_EQ(Player::totalValorPreguntas, 40);
  EXPECT_EQ(panel()->textTotal->text, "40");
  RunUntilRated();
  EXPECT_EQ(panel()->approvedText->text, "!! Good !!");
}

TEST_F(ResultPanelTest, ASecondOpeningRestartsTheBar) {
  Player::total = 100;
  Player::numContestadas = 10;
  panel()->Active();
  // Ten frames leave the first bar, bound for 100 %, on its way when the second opening comes.
  Frames(10);
  Player::total = 10;
  panel()->Active();  // 10 %: steps 0, 4, 8, then 10
  RunUntilRated();
  EXPECT_EQ(panel()->approvedText->text, "!!Try to Improve!!");
  EXPECT_EQ(panel()->progressText->text, "10 % ");
  EXPECT_FLOAT_EQ(panel()->barFilled->fillAmount, 0.10f);
  Advance(2.0f);  // long enough for the first bar to have ended
  EXPECT_EQ(panel()->approvedText->text, "!!Try to Improve!!");
  // Two openings but one entry: the interrupted bar never got as far as logging.
  EXPECT_EQ(log().Count("PANEL RESULT QUESTIONLIST.COUNT "), 1u);
}

// ---- the three occasions and their close -------------------------------------

TEST_F(ResultPanelTest, CheckpointOpensAfterHalfASecondAndClosingOnlyHides) {
  Player::total = 60;
  Player::numContestadas = 10;
  // The part before the routine's first wait runs inside StartRoutine, so the checkpoint's number
  // panel, the background and the count are there at once while the popup is still closed.
  host->StartRoutine(panel()->CheckPopUp());
  EXPECT_TRUE(panel()->panelNumCheckPoint->activeSelf());
  EXPECT_TRUE(panel()->backGroundObj->activeSelf());
  EXPECT_EQ(Player::numCheck, 1);
  EXPECT_FALSE(rig.open());

  // 0.45 and then 0.55 seconds in all, one on each side of the half second.
  Advance(0.45f);
  EXPECT_FALSE(rig.open());
  Advance(0.1f);
  ASSERT_TRUE(rig.open());
  EXPECT_EQ(rig.title(), "Check Point");
  EXPECT_EQ(panel()->numCheckPoint->text, "1");
  EXPECT_TRUE(panel()->closeButton->activeSelf());
  EXPECT_FALSE(panel()->finishPanelBt->activeSelf());
  EXPECT_FALSE(rig.progressCheck->activeSelf());
  EXPECT_TRUE(panel()->textPanelFinish->centerOnGlyphs);
  EXPECT_EQ(panel()->textPanelFinish->alignment, engine::Text::Align::MiddleCenter);
  // The pop-in on the panel's own box and the blinking rating.
  EXPECT_GT(rig.popup->rect().localScale.x, 1.0f);
  EXPECT_TRUE(effects->IsBlinking(panel()->approvedText));
  RunUntilRated();

  Press(panel()->closeButton);
  EXPECT_FALSE(services.quitCalled);
  EXPECT_FALSE(rig.open());
  EXPECT_TRUE(rig.progressCheck->activeSelf());
  EXPECT_FALSE(panel()->panelNumCheckPoint->activeSelf());
  EXPECT_EQ(rig.title(), "");
  EXPECT_EQ(panel()->approvedText->text, "");
  EXPECT_EQ(effects->BlinkCount(), 0u);
  // A blink can be stopped while the text is switched off, so ending the blinking also has to
  // leave the text visible for the next opening.
  EXPECT_TRUE(panel()->approvedText->enabled());
}

TEST_F(ResultPanelTest, FinishShowsTheEndAndClosingQuits) {
  Player::total = 80;
  Player::numContestadas = 10;
  panel()->Active();
  // An earlier opening and closing leaves its state behind; the finish has to set its own buttons
  // and texts over it.
  panel()->DesActive();  // a checkpoint seen before
  host->StartRoutine(panel()->FinishPopUp());
  EXPECT_TRUE(rig.open());
  Advance(0.25f);
  EXPECT_EQ(rig.title(), "Finish");
  EXPECT_EQ(panel()->quizFinishTxt->text, "END GAME");
  EXPECT_EQ(panel()->textPanelFinish->text, "END OF QUESTIONS");
  EXPECT_EQ(panel()->textPanelFinish->color, engine::Color::Red());
  EXPECT_TRUE(panel()->textPanelFinish->centerOnGlyphs);
  EXPECT_TRUE(panel()->finishPanelBt->activeSelf());
  EXPECT_FALSE(panel()->closeButton->activeSelf());
  EXPECT_FALSE(panel()->panelNumCheckPoint->activeSelf());
  EXPECT_TRUE(panel()->backGroundObj->activeSelf());

  Press(panel()->finishPanelBt);
  EXPECT_TRUE(services.quitCalled);
  EXPECT_FALSE(rig.open());
  EXPECT_TRUE(rig.progressCheck->activeSelf());
}

TEST_F(ResultPanelTest, GameOverSavesTheRemainingQuestionsAndClosingQuits) {
  SetQuestionsLeft(3);
  Player::total = 20;
  Player::numContestadas = 5;
  // Makes sure that the "open" checked further down comes from GameOver() and was not there
  // before.
  ASSERT_EQ(Player::session, "close");
  panel()->GameOver();

  EXPECT_TRUE(rig.open());
  EXPECT_EQ(rig.title(), "Game Over");
  EXPECT_EQ(panel()->TitleText->alignment, engine::Text::Align::MiddleCenter);
  EXPECT_EQ(panel()->textPanelFinish->text, "***  GAME OVER  ***");
  EXPECT_EQ(panel()->textPanelFinish->color, engine::Color::Red());
  EXPECT_TRUE(panel()->textPanelFinish->centerOnGlyphs);
  EXPECT_TRUE(panel()->finishPanelBt->activeSelf());
  EXPECT_FALSE(panel()->closeButton->activeSelf());
  EXPECT_EQ(panel()->quizFinishTxt->text, "");

  // Parsing without exceptions turns a missing or broken file into a value that is no array, so
  // the check fails and prints the content.
  auto session = nlohmann::json::parse(ReadDataFile("session.json"), nullptr, false);
  ASSERT_TRUE(session.is_array() && session.size() == 1) << ReadDataFile("session.json");
  EXPECT_EQ(session[0]["session"], "open");
  auto bank = nlohmann::json::parse(ReadDataFile("openJsonData.json"), nullptr, false);
  ASSERT_TRUE(bank.is_object()) << ReadDataFile("openJsonData.json");
  EXPECT_EQ(bank["version"], 7);
  ASSERT_EQ(bank["questions"].size(), 3u);
  // The ids are 100 to 102, so the third image shows that the whole list was saved in its order.
  EXPECT_EQ(bank["questions"][2]["image"], "img102");
  EXPECT_EQ(Player::session, "open");
  // The bank first, then the marker that points at it.
  const auto& entries = log().entries();
  // Position of the first log entry with the text, or -1. The -1 would also pass as earlier than
  // any other, so the bank's entry is checked for existence before the order.
  auto at = [&](const std::string& s) {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text.find(s) != std::string::npos) return static_cast<long>(i);
    return -1L;
  };
  EXPECT_GE(at("openJsonData.json"), 0);
  EXPECT_LT(at("openJsonData.json"), at("session.json"));

  RunUntilRated();
  EXPECT_EQ(panel()->approvedText->text, "!!Try to Improve!!");  // 200 / 50 = 40 %
  Press(panel()->finishPanelBt);
  EXPECT_TRUE(services.quitCalled);
  EXPECT_FALSE(rig.open());
}

TEST_F(ResultPanelTest, GameOverWithoutAWriterLogsAndGoesOn) {
  // Switching the writer's object off is enough for the panel not to find it.
  for (auto* w : scene().FindAll<game::EscribirJson>()) w->gameObject()->SetActive(false);
  panel()->GameOver();
  EXPECT_TRUE(rig.open());
  EXPECT_EQ(rig.title(), "Game Over");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "EscribirJson"));
  EXPECT_FALSE(engine::Files::Exists(DataFile("openJsonData.json")));
  EXPECT_EQ(Player::session, "open");
}

struct FinishCheckCase {
  int left;
  bool opens;
  friend void PrintTo(const FinishCheckCase& c, std::ostream* os) { *os << c.left << " left"; }
};

class ResultPanelCheckFinishTest : public ResultPanelTest, public ::testing::WithParamInterface<FinishCheckCase> {};

TEST_P(ResultPanelCheckFinishTest, OpensTheFinishOnlyWhenNoQuestionIsLeft) {
  SetQuestionsLeft(GetParam().left);
  panel()->Active();
  RunUntilRated();
  // Emptying the popup first means that whatever is open or titled afterwards was put there by
  // CheckFinish().
  panel()->ResetFinish();  // the control hides the popup, then checks
  EXPECT_FALSE(rig.open());
  EXPECT_TRUE(rig.progressCheck->activeSelf());

  panel()->CheckFinish();
  EXPECT_TRUE(log().Contains("CHECK FINISH QUESTIONLIST.COUNT " + std::to_string(GetParam().left)));
  // Time for the finish to open and set its title; with questions left, the same wait shows that
  // nothing comes up later.
  Advance(0.3f);
  EXPECT_EQ(rig.open(), GetParam().opens);
  EXPECT_EQ(rig.title(), GetParam().opens ? "Finish" : "");
}

INSTANTIATE_TEST_SUITE_P(Lists, ResultPanelCheckFinishTest,
                         ::testing::Values(FinishCheckCase{0, true}, FinishCheckCase{2, false}));

TEST_F(ResultPanelTest, BackgroundSpinsOnceOpened) {
  Frames(5);
  auto& bg = panel()->backGroundObj->rect();
  EXPECT_EQ(bg.localRotation, 0.0f);
  panel()->Active();
  Advance(1.0f);
  // The angle follows the running time of the whole world, ten degrees a second, and not the time
  // since the opening, so it is more than ten degrees after one second.
  float angle = static_cast<float>(engine::Time::timeAsDouble()) * 10.0f;
  EXPECT_NEAR(bg.worldRotation(), -angle, 0.01f);
  EXPECT_EQ(panel()->backGroundImg->color, engine::Color::White());
}

TEST_F(ResultPanelTest, WithoutAudioManagerTheBarStillRuns) {
  for (auto* a : scene().FindAll<game::AudioManager>()) scene().Destroy(a->gameObject());
  // The destroyed object is gone only after a frame; the check below confirms it before the panel
  // opens.
  Frames(1);
  ASSERT_EQ(game::AudioManager::Instance, nullptr);
  Player::total = 10;
  Player::numContestadas = 1;
  panel()->Active();
  RunUntilRated();
  EXPECT_EQ(panel()->approvedText->text, "!!Excellent!!");
  EXPECT_TRUE(audio.voices().empty());
}

}  // namespace
