#include <algorithm>
#include <chrono>
#include <thread>

#include "app/quiz/KeyRouter.h"
#include "engine/UI.h"
#include "engine/Web.h"
#include "game/ads/OfflineAdController.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "platform/net/CurlWeb.h"
#include "scene/QuizSceneFixture.h"

using game::Player;

namespace {

TEST_F(QuizSceneTest, KeysPressTheOnScreenControlsThroughTheBlocker) {
  WriteBank(12);
  Start(false);
  // The first-launch warning and the start panel take Enter first.
  EXPECT_EQ(app::PressForKey(scene(), "1"), nullptr);
  EXPECT_NE(app::PressForKey(scene(), "return"), nullptr);
  EXPECT_FALSE(Visible("Canvas/StartPanel"));

  int correct = -1;
  for (int i = 0; i < 4; ++i)
    if (refs.options[static_cast<size_t>(i)]->Option.correct) correct = i;
  ASSERT_GE(correct, 0);
  const std::string letters[] = {"a", "b", "c", "d"};
  EXPECT_EQ(app::PressForKey(scene(), letters[correct]), refs.options[static_cast<size_t>(correct)]->gameObject());
  Frames(2);
  // The blocker is up during the feedback: a second key does nothing.
  app::PressForKey(scene(), std::to_string((correct + 1) % 4 + 1));
  Advance(CorrectCycle());
  EXPECT_EQ(Player::total, 10);
  EXPECT_EQ(Player::numContestadas, 1);

  // Escape opens the exit confirmation, and Escape again keeps playing.
  app::PressForKey(scene(), "escape");
  EXPECT_TRUE(Visible("Canvas/ExitPopup"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  EXPECT_FALSE(services.quitCalled);
}

TEST_F(QuizSceneTest, LeavingAfterAFinishedQuestionSavesTheRest) {
  WriteBank(12);
  Start();
  FinishCorrect();
  Press("Canvas/Quiz/TopBar/ExitButton");
  Press("Canvas/ExitPopup/Window/Yes");
  EXPECT_TRUE(services.quitCalled);
  EXPECT_EQ(Player::session, std::string("open"));
  EXPECT_NE(ReadDataFile("session.json").find("\"open\""), std::string::npos);
  EXPECT_NE(ReadDataFile("openJsonData.json").find("\"id\": 10"), std::string::npos);
}

}  // namespace

namespace {

std::vector<std::string> Names(const std::vector<engine::Button*>& order) {
  std::vector<std::string> names;
  for (auto* b : order) names.push_back(b->gameObject()->name());
  return names;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Tab and the arrows walk the buttons of what is on top in reading order,
// and Enter presses the focused one as a tap would.
TEST_F(QuizSceneTest, FocusWalksTheTopmostButtonsAndEnterPressesThroughThePointerPath) {
  WriteBank(12);
  Start();
  std::vector<std::string> order = Names(app::FocusOrder(scene()));
  // The options read top to bottom, after the top bar's buttons.
  int first = IndexOf(order, "Option1");
  ASSERT_GE(first, 1) << testing::PrintToString(order);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(IndexOf(order, "Option" + std::to_string(i + 1)), first + i);
  EXPECT_LT(IndexOf(order, "ExitButton"), first);

  // Tab from nothing takes the first; Shift+Tab from the first wraps to the last.
  EXPECT_EQ(app::PressForKey(scene(), "tab"), nullptr);
  EXPECT_EQ(engine::EventSystem::Focused()->gameObject()->name(), order.front());
  app::PressForKey(scene(), "shift+tab");
  EXPECT_EQ(engine::EventSystem::Focused()->gameObject()->name(), order.back());

  // Tab on to a wrong option; Enter presses it.
  game::OptionButton* wrong = WrongOption();
  for (size_t i = 0; i < order.size() && engine::EventSystem::Focused() != wrong->m_button; ++i)
    app::PressForKey(scene(), "tab");
  ASSERT_EQ(engine::EventSystem::Focused(), wrong->m_button);
  EXPECT_EQ(app::PressForKey(scene(), "return"), wrong->gameObject());
  Frames(1);
  EXPECT_FALSE(wrong->m_button->interactable);

  // During the feedback the blocker is on top: nothing to walk, and Enter on
  // a still live option is caught by the blocker.
  EXPECT_TRUE(app::FocusOrder(scene()).empty());
  game::OptionButton* right = CorrectOption();
  engine::EventSystem::SetFocus(right->m_button);
  app::PressForKey(scene(), "space");
  Advance(WrongCycle());
  EXPECT_EQ(Player::total, 0);
  EXPECT_TRUE(right->m_button->interactable);
  // Once it is gone the same key answers.
  app::PressForKey(scene(), "space");
  Advance(CorrectCycle());
  EXPECT_EQ(Player::total, 7);
}

TEST_F(QuizSceneTest, APopupKeepsTheFocusAmongItsOwnButtons) {
  WriteBank(12);
  Start();
  app::PressForKey(scene(), "escape");
  ASSERT_TRUE(Visible("Canvas/ExitPopup"));
  EXPECT_EQ(Names(app::FocusOrder(scene())), (std::vector<std::string>{"Yes", "No"}));
  app::PressForKey(scene(), "tab");
  app::PressForKey(scene(), "right");
  EXPECT_EQ(engine::EventSystem::Focused()->gameObject()->name(), "No");
  app::PressForKey(scene(), "return");
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  EXPECT_FALSE(services.quitCalled);
}

// The house adverts take the keys while they are up: Escape closes the
// rewarded video, and Escape again keeps watching.
TEST_F(QuizSceneTest, EscapeOnTheHouseAdvertsClosesAndKeepsWatching) {
  platform::CurlWeb web;  // the packed video is found through a request
  engine::Web::SetBackend(&web);
  services.networkUp = false;
  WriteBank(12);
  Start();
  refs.offlineAds->ShowRewardedOffline();
  for (int i = 0; i < 10000 && !Visible("Canvas/HouseAds/Rewarded"); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(Visible("Canvas/HouseAds/Rewarded"));
  // An answer key does not reach the options beneath.
  EXPECT_EQ(app::PressForKey(scene(), "1"), nullptr);
  app::PressForKey(scene(), "escape");
  EXPECT_TRUE(Visible("Canvas/HouseAds/ConfirmClose"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/HouseAds/ConfirmClose"));
  EXPECT_TRUE(Visible("Canvas/HouseAds/Rewarded"));
  EXPECT_FALSE(Player::rewardedAdsOn);
  engine::Web::SetBackend(nullptr);
}

}  // namespace

// The arrows go where they point on screen, not along the reading order.
TEST_F(QuizSceneTest, ArrowsMoveTheFocusToTheNearestControlThatWay) {
  WriteBank(12);
  Start();
  auto focused = [] { return engine::EventSystem::Focused()->gameObject()->path(); };
  const std::string option1 = refs.options[0]->gameObject()->path();
  const std::string option2 = refs.options[1]->gameObject()->path();
  // From nothing, down starts at the top: the way out, top left.
  app::PressForKey(scene(), "down");
  EXPECT_EQ(focused(), "Canvas/Quiz/TopBar/ExitButton");
  // Right stays in the top bar; down from it goes to what lies below.
  app::PressForKey(scene(), "right");
  EXPECT_EQ(engine::EventSystem::Focused()->gameObject()->parent()->name(), "TopBar");
  engine::EventSystem::SetFocus(refs.options[0]->m_button);
  app::PressForKey(scene(), "down");
  EXPECT_EQ(focused(), option2);
  app::PressForKey(scene(), "up");
  EXPECT_EQ(focused(), option1);
  // Above the first option: the picture, not the last button of the top bar
  // as the reading order would have it.
  app::PressForKey(scene(), "up");
  EXPECT_EQ(focused(), "Canvas/Quiz/Card/Picture");
  // At the edge it stays.
  engine::EventSystem::SetFocus(refs.options[3]->m_button);
  for (int i = 0; i < 3; ++i) app::PressForKey(scene(), "down");
  EXPECT_NE(focused().find("Canvas/"), std::string::npos);
  EXPECT_LT(engine::EventSystem::Focused()->gameObject()->rect().WorldCenter().y,
            refs.options[3]->gameObject()->rect().WorldCenter().y + 1);
}

// Enter pressed again and again never answers a question nobody looked at.
TEST_F(QuizSceneTest, EachQuestionStartsWithoutAFocus) {
  WriteBank(12);
  Start();
  engine::EventSystem::SetFocus(CorrectOption()->m_button);
  app::PressForKey(scene(), "return");
  Advance(CorrectCycle());
  ASSERT_EQ(Player::numContestadas, 1);
  EXPECT_EQ(engine::EventSystem::Focused(), nullptr);
  EXPECT_EQ(app::PressForKey(scene(), "return"), nullptr);
  Advance(CorrectCycle());
  EXPECT_EQ(Player::numContestadas, 1);
}

// Escape closes what lies on top first, and never leaves the game by itself.
TEST_F(QuizSceneTest, EscapeClosesTheTopmostThingAndNeverQuitsWithoutAQuestion) {
  WriteBank(12);
  Start();
  Press("Canvas/Quiz/TopBar/AudioButton");
  ASSERT_TRUE(Visible("Canvas/VolumePanel"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/VolumePanel"));
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));
  app::PressForKey(scene(), "escape");
  EXPECT_TRUE(Visible("Canvas/ExitPopup"));
  app::PressForKey(scene(), "escape");
  EXPECT_FALSE(Visible("Canvas/ExitPopup"));

  // The first-launch warning and the error panel: Escape does nothing.
  for (const char* panel : {"Canvas/WarningPanel", "Canvas/ErrorPanel"}) {
    SCOPED_TRACE(panel);
    scene().Find(panel)->SetActive(true);
    EXPECT_EQ(app::PressForKey(scene(), "escape"), nullptr);
    Frames(1);
    EXPECT_TRUE(Visible(panel));
    EXPECT_FALSE(services.quitCalled);
    scene().Find(panel)->SetActive(false);
  }
  // The game over: Escape does not press its Quit.
  Player::numVid = 1;
  FinishFailed();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/No");
  Advance(2);
  ASSERT_TRUE(Visible("Canvas/ResultPopup/Window/FinishButtons/Quit"));
  EXPECT_EQ(app::PressForKey(scene(), "escape"), nullptr);
  EXPECT_FALSE(services.quitCalled);
  EXPECT_TRUE(Visible("Canvas/ResultPopup"));
}
