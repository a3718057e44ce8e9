#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/history/HistoryQueries.h"
#include "game/history/HistoryStore.h"
#include "game/state/Question.h"

namespace engine {
class GameObject;
}

namespace game {

// Between the game and its answer history: every press becomes an attempt
// of the game in progress, every end of a game its row, and what this game
// missed is kept for its review. A round other than the normal game
// records under its own mode while the normal game's record waits.
class AnswerHistory : public engine::Component {
 public:
  static constexpr const char* kNormal = "normal";
  static constexpr const char* kPractice = "practice";
  static constexpr const char* kDaily = "daily";

  // Shown for a few seconds the first time a row is lost for lack of room.
  engine::GameObject* notice = nullptr;
  float noticeSeconds = 5;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One press at `q`: `pressed` its option, `attempt` 1 to 3, `points` won.
  void Attempt(const Question& q, const Option& pressed, int attempt, int points);
  // The game of the current mode ended ("over", "finished", "left",
  // "ended"); its score, finished questions and lives lost are given.
  void GameEnded(const std::string& outcome, int score, int questions);
  // The normal game's, or the running round's (OtherRound::HistoryMode).
  static std::string Mode();

  // The questions missed in the current game (the last one, once ended,
  // until the next begins), in the order played.
  const std::vector<MissedQuestion>& Missed();
  // Lives lost in the current game.
  int LivesLost();

  Statistics ReadStatistics(int confusions = 5);
  // Every row gone; the current games start again with their next press.
  bool Reset();

  HistoryStore& store() { return Opened(); }

  // The language the texts are shown in and the bank's version, as the
  // history records them.
  static std::string Language();
  static int32_t BankVersion();

 private:
  struct Game {
    int64_t id = 0;
    int generation = -1;
    bool ended = false;
    std::vector<MissedQuestion> missed;
    int livesLost = 0;
  };
  engine::Routine ShowNotice();
  // The file in the data folder, opened at the first use or the second
  // frame; what an earlier run left open is ended then, but a normal game
  // being continued.
  HistoryStore& Opened();

  HistoryStore m_store;
  bool m_opened = false;
  bool m_continuing = false;  // the normal game goes on from a save
  int m_updates = 0;
  std::map<std::string, Game> m_games;
};

}  // namespace game
