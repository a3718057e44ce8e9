#pragma once
#include "engine/Component.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "game/state/Topics.h"

namespace game {

class GameManager;
class GameKeeper;
class StartPanel;
class TopicPanel;
class DailyRound;

// What the start screen offers, said on its buttons: Play (the last
// choice of topics) and the topics, or Continue with the game it continues
// and New game; both choose on the topic screen, which asks before a kept
// game is thrown away.
class StartMenu : public engine::Component {
 public:
  StartPanel* startPanel = nullptr;
  GameManager* gameManager = nullptr;
  GameKeeper* keeper = nullptr;
  TopicPanel* topicPanel = nullptr;
  DailyRound* daily = nullptr;
  engine::GameObject* dailyButton = nullptr;
  engine::Text* dailyLabel = nullptr;
  engine::Text* dailyStatus = nullptr;
  engine::Text* playLabel = nullptr;
  engine::Text* summary = nullptr;
  engine::GameObject* newGameButton = nullptr;
  engine::GameObject* topicsButton = nullptr;
  // "Start a new game?", with the game it throws away in its text.
  engine::GameObject* confirmPanel = nullptr;
  engine::Text* confirmText = nullptr;
  engine::Color summaryColor = engine::Color::White();
  engine::Color noticeColor = engine::Color::White();

  void OnEnable() override;
  void Start() override;
  void OnLanguageChanged() override;
  // A new day while the screen is up: the daily round's line says so.
  void Update() override;

  // The labels as the game stands now.
  void Refresh();
  void Play();
  // The topic screen, for a new game.
  void ChooseTopics();
  // A choice of the topic screen: the new game starts, once the player
  // said yes to throwing a kept game away.
  void Choose(const TopicSet& topics);
  void ConfirmNewGame();
  void KeepGame();

  // "Question 18 - 137 points - 1 life" for the game in progress.
  static std::string GameSummary();
  // "Everything - 1551 questions": what Play plays.
  static std::string ChoiceSummary();

 private:
  void StartNewGame(const TopicSet& topics);
  TopicSet m_pending;
  engine::LocalDate m_shownDay;
};

}  // namespace game
