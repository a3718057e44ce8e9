/*
 * Checks the player's mostly static state: its values before a load, what Clean resets and what it
 * keeps, which component holds the shared instancia slot, and how the total reaches the screen.
 * Because statics outlive the scene, the tests depend on StateWorld clearing them before and after
 * each one. Tests that read instancia first run Awaken, which lets the components register.
 */
#include "StateTestSupport.h"

using game::Player;

namespace {

class PlayerTest : public statetest::StateWorld {};

TEST_F(PlayerTest, BeforeAnyLoadTheListsAreEmpty) {
  EXPECT_FALSE(Player::questionList.has_value());
  EXPECT_TRUE(game::ListFromJson::listJson.empty());
  EXPECT_FALSE(game::ListFromJson::copyList);
  EXPECT_EQ(Player::session, "close");
}

// The fields start at values unlike the expected ones, so a reset that did not happen shows:
// numVid goes from 0 to 3 and valorPregunta from 1 to 10.
TEST_F(PlayerTest, CleanResetsTheGameButKeepsListAndFlags) {
  auto q = std::make_shared<game::Question>();
  Player::questionList.emplace({q});
  Player::total = 55;
  Player::numFilled = 4;
  Player::numCheck = 2;
  Player::numVid = 0;
  Player::porcentaje = 42.5f;
  Player::numContestadas = 12;
  Player::valorPregunta = 1;
  Player::IniValorPregunta = 3;
  Player::totalValorPreguntas = 120;
  Player::session = std::string("open");
  Player::indexQuestion = 7;
  Player::rewardedAdsOK = Player::rewardedAdsOn = Player::rewardedAdsLoad = true;
  Player::gameOver = Player::panelFinish = true;

  auto* player = Make("P")->AddComponent<Player>();
  Awaken();
  Player::instancia->Clean();
  EXPECT_EQ(Player::instancia, player);

  EXPECT_EQ(Player::total, 0);
  EXPECT_EQ(Player::numFilled, 0);
  EXPECT_EQ(Player::numCheck, 0);
  EXPECT_EQ(Player::numVid, 3);
  EXPECT_EQ(Player::porcentaje, 0.0f);
  EXPECT_EQ(Player::numContestadas, 0);
  EXPECT_EQ(Player::valorPregunta, 10);
  EXPECT_EQ(Player::IniValorPregunta, 10);
  EXPECT_EQ(Player::totalValorPreguntas, 0);
  EXPECT_EQ(Player::session, "close");
  EXPECT_FALSE(Player::rewardedAdsOK || Player::rewardedAdsOn || Player::gameOver);
  // Kept as they were.
  ASSERT_TRUE(Player::questionList.has_value());
  ASSERT_EQ(Player::questionList->size(), 1u);
  EXPECT_EQ(Player::questionList->front(), q);
  EXPECT_EQ(Player::indexQuestion, 7);
  EXPECT_TRUE(Player::rewardedAdsLoad);
  EXPECT_TRUE(Player::panelFinish);
}

TEST_F(PlayerTest, FirstEnabledPlayerStaysRegistered) {
  auto* first = Make("P1")->AddComponent<Player>();
  engine::GameObject* second = Make("P2");
  // Made inactive before the component is added, so the second player cannot compete for the slot
  // during Awaken.
  second->SetActive(false);
  auto* other = second->AddComponent<Player>();
  Awaken();
  EXPECT_EQ(Player::instancia, first);
  second->SetActive(true);
  EXPECT_EQ(Player::instancia, first);

  scene().Destroy(first->gameObject());
  // The slot is claimed when a player is enabled. The second one was already active when the first
  // was destroyed, so it has to be switched off and on again to take over.
  second->SetActive(false);
  second->SetActive(true);
  EXPECT_EQ(Player::instancia, other);
}

TEST_F(PlayerTest, UpdateTextShowsTheScore) {
  engine::GameObject* o = Make("P");
  auto* player = o->AddComponent<Player>();
  player->textTotal = o->AddComponent<engine::Text>();
  Player::total = 27;
  player->UpdateText();
  EXPECT_EQ(player->textTotal->text, "27");
}

}  // namespace
