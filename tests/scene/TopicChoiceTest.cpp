// Choosing what to play: the topic screen, and a game that holds to the
// chosen topics in its draw, its end-of-bank restore and its saves.
#include <nlohmann/json.hpp>

#include "engine/Settings.h"
#include "game/Ui.h"
#include "game/panels/ExitPanel.h"
#include "game/state/Player.h"
#include "game/state/Topics.h"
#include "scene/QuizSceneFixture.h"

using game::Player;
using game::QuestionsLeft;

namespace {

// Fills in only the id and the topic and leaves every other field at its default, which is enough
// for the grouping, filtering and counting below.
std::shared_ptr<game::Question> Q(int id, const std::string& topic) {
  auto q = std::make_shared<game::Question>();
  q->id = id;
  q->topic = topic;
  return q;
}

TEST(TopicsTable, TopicsStandUnderTheirHeadingsAndUnknownOnesUnderOther) {
  // The bank holds Flags of Africa three times, Capitals twice, and Flags of Europe and Volcanoes
  // once each. Europe comes before Africa here, so the order checked below can't simply be the
  // bank's own.
  const std::vector<std::shared_ptr<game::Question>> bank = {
      Q(1, "Capitals"),        Q(2, "Flags of Europe"),   Q(3, "Capitals"),       Q(4, "Volcanoes"),
      Q(5, "Flags of Africa"), Q(6, "Flags of Africa"), Q(7, "Flags of Africa")};
  const auto groups = game::Topics::Groups(bank);
  ASSERT_EQ(groups.size(), 3u) << "headings with no topic are left out";
  EXPECT_EQ(groups[0].name, "Flags");
  ASSERT_EQ(groups[0].topics.size(), 2u);
  EXPECT_EQ(groups[0].topics[0].topic, "Flags of Africa") << "most questions first";
  EXPECT_EQ(groups[0].topics[0].questions, 3);
  EXPECT_EQ(groups[1].name, "Countries and places");
  EXPECT_EQ(groups[1].topics[0].questions, 2);
  EXPECT_EQ(groups[2].name, "Other");
  EXPECT_EQ(groups[2].topics[0].topic, "Volcanoes");

  // Two Capitals and one Volcanoes make three; the four flag questions drop out.
  EXPECT_EQ(game::Topics::Filter(bank, {"Capitals", "Volcanoes"}).size(), 3u);
  EXPECT_EQ(game::Topics::Filter(bank, {}).size(), bank.size()) << "no topic chosen is everything";
  // A choice written to its setting and read back equals the set of A and B, whatever the order or
  // repeats it was given with.
  EXPECT_EQ(game::Topics::FromSetting(game::Topics::ToSetting({"B", "A", "A"})), (game::TopicSet{"A", "B"}));
  EXPECT_EQ(game::Topics::Name({}), "Everything");
  // Two topics are still spelled out; from the three tried next the text is just a count.
  EXPECT_EQ(game::Topics::Name({"A", "B"}), "A and B");
  EXPECT_EQ(game::Topics::Name({"A", "B", "C"}), "3 topics");
}

class TopicChoiceTest : public QuizSceneTest {
 protected:
  // The test bank's "Topic N" names fit no known heading, so their tiles all stand under Other.
  static std::string Tile(int topic) { return "Canvas/TopicPanel/Topics/Other/Topic " + std::to_string(topic); }
  // Every question of the working list (and the one on screen) of one topic.
  bool AllOf(const game::TopicSet& topics) {
    // An empty list passes this loop, leaving the label on screen to decide alone; the tests check
    // QuestionsLeft as well.
    for (const auto& q : *Player::questionList)
      if (!game::Topics::Includes(topics, q->topic)) return false;
    return game::Topics::Includes(topics, game::OptString(TextAt("Canvas/Quiz/Topic")));
  }
  nlohmann::json Standing() { return nlohmann::json::parse(ReadDataFile("standing.json")); }
};

TEST_F(TopicChoiceTest, ATopicIsTwoPressesFromTheStartScreenAndTheGameHoldsToIt) {
  WriteBank(30);  // ten questions each of "Topic 0", "Topic 1", "Topic 2"
  // Start(false) stops at the start screen, so the test can press its own way into the game.
  Start(false);
  Press("Canvas/StartPanel/Topics");
  ASSERT_TRUE(Visible("Canvas/TopicPanel"));
  EXPECT_EQ(TextAt(Tile(1) + "/Count"), "10");
  // Pressing the tile itself starts the game at once with that single topic; pressing its Box only
  // ticks it.
  Press(Tile(1));
  EXPECT_FALSE(Visible("Canvas/TopicPanel"));
  EXPECT_FALSE(Visible("Canvas/StartPanel"));
  EXPECT_EQ(TextAt("Canvas/Quiz/Topic"), "Topic 1");
  EXPECT_EQ(QuestionsLeft(), 10u);
  // The draw, the end-of-bank restore and the saves keep to it.
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(AllOf({"Topic 1"}));
    FinishCorrect();
  }
  FinishCorrect();  // the tenth: the checkpoint and the end of the topic
  Advance(1);
  EXPECT_EQ(TextAt("Canvas/ResultPopup/Window/Title"), "Finish");
  // Finishing the tenth question refills the list: ten again, where the whole bank would give 30.
  EXPECT_EQ(QuestionsLeft(), 10u) << "the topic's questions again, not the whole bank";
  EXPECT_TRUE(AllOf({"Topic 1"}));
  Press("Canvas/ResultPopup/Window/FinishButtons/PlayAgain");
  // One question finished out of the refilled ten leaves nine, the number the saved file must hold
  // after the exit.
  FinishCorrect();
  refs.exitPanel->Yes();
  EXPECT_EQ(Standing().at("topics"), nlohmann::json::array({"Topic 1"}));
  const auto stored = nlohmann::json::parse(ReadDataFile("openJsonData.json"));
  ASSERT_EQ(stored.at("questions").size(), 9u);
  for (const auto& q : stored.at("questions")) EXPECT_EQ(q.at("topic"), "Topic 1");
}

TEST_F(TopicChoiceTest, TickedTopicsArePlayedTogetherAndRememberedForPlay) {
  WriteBank(30);
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Everything - 30 questions");
  Press("Canvas/StartPanel/Topics");
  // With no box ticked there is nothing to play together, so the button starts out disabled.
  EXPECT_FALSE(scene().Find("Canvas/TopicPanel/PlayChosen")->GetComponent<engine::Button>()->interactable);
  Press(Tile(0) + "/Box");
  Press(Tile(2) + "/Box");
  // Each press flips the tick, so three presses leave Topic 2 chosen.
  Press(Tile(2) + "/Box");  // and off again
  Press(Tile(2) + "/Box");
  EXPECT_TRUE(Visible(Tile(0) + "/Box/Tick"));
  EXPECT_FALSE(Visible(Tile(1) + "/Box/Tick"));
  EXPECT_EQ(TextAt("Canvas/TopicPanel/Chosen"), "Topic 0 and Topic 2 - 20 questions");
  Press("Canvas/TopicPanel/PlayChosen");
  EXPECT_EQ(QuestionsLeft(), 20u);
  EXPECT_TRUE(AllOf({"Topic 0", "Topic 2"}));

  // The next launch's Play plays the same choice; the topic screen has it ticked.
  Relaunch();
  Start(false);
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Topic 0 and Topic 2 - 20 questions");
  Press("Canvas/StartPanel/Topics");
  EXPECT_TRUE(Visible(Tile(2) + "/Box/Tick"));
  // Going back without a press on any tile keeps the remembered choice, and Play then uses it.
  Press("Canvas/TopicPanel/Back");
  Press("Canvas/StartPanel/Play");
  EXPECT_TRUE(AllOf({"Topic 0", "Topic 2"}));
}

TEST_F(TopicChoiceTest, ATopicALaterBankDropsLeavesTheChoiceWithOneLine) {
  WriteBank(30);
  // The setting holds one topic per line. It is written before Start so that the launch finds a
  // topic the bank doesn't have.
  engine::Settings::SetString(game::Topics::kSettingKey, "Topic 1\nVolcanoes");
  Start(false);
  EXPECT_TRUE(log().Contains("no longer have the topic(s) \"Volcanoes\""));
  EXPECT_EQ(TextAt("Canvas/StartPanel/Summary"), "Topic 1 - 10 questions");
  Relaunch();
  // Now the only chosen topic is missing. Dropping it leaves an empty choice, which means
  // everything, hence all 30 questions.
  engine::Settings::SetString(game::Topics::kSettingKey, "Volcanoes");
  Start();
  EXPECT_TRUE(log().Contains("everything is played instead"));
  EXPECT_EQ(QuestionsLeft(), 30u);
}

TEST_F(TopicChoiceTest, ChoosingTopicsOverAKeptGameAsksFirst) {
  WriteBank(30);
  Start();
  // One finished question followed by an exit leaves a game to resume. The next start screen then
  // offers NewGame in place of the Topics button.
  FinishCorrect();
  refs.exitPanel->Yes();
  Relaunch();
  Start(false);
  EXPECT_FALSE(Visible("Canvas/StartPanel/Topics"));
  Press("Canvas/StartPanel/NewGame");
  ASSERT_TRUE(Visible("Canvas/TopicPanel"));
  Press(Tile(2));
  // The same tile press that starts a game elsewhere has to wait for a Yes here, because it would
  // replace the kept game.
  ASSERT_TRUE(Visible("Canvas/NewGameConfirm"));
  Press("Canvas/NewGameConfirm/Window/Yes");
  // A total of zero and a full ten questions show that nothing of the kept game carried over.
  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(QuestionsLeft(), 10u);
  EXPECT_TRUE(AllOf({"Topic 2"}));
}

}  // namespace
