#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/state/BankJson.h"
#include "game/state/Topics.h"

namespace {

// The topic screen puts every topic of the shipped bank under a heading of
// its own: a topic renamed in the bank and not in the table would fall to "Other".
TEST(TopicsTest, EveryShippedTopicHasItsHeading) {
  std::ifstream in(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  game::GameDataContainer bank;
  std::string error;
  ASSERT_TRUE(game::BankJson::ParseBank(text.str(), bank, error)) << error;
  ASSERT_TRUE(bank.questions);
  std::set<std::string> topics;
  for (const game::GameData& q : *bank.questions)
    if (q.topic) topics.insert(*q.topic);
  for (const std::string& t : topics) EXPECT_NE(game::Topics::GroupOf(t), game::Topics::kOther) << t;
}

}  // namespace
