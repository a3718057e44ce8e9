#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Files.h"
#include "game/state/Standing.h"
#include "game/state/Topics.h"

namespace game {

class GameManager;

// Keeps the normal game across launches through the standing file: reads
// it at launch (the pool of the chosen topics and the player's place),
// writes it after each finished question and last in every save sequence
// (EscribirJson::SaveGame), and starts new games on a set of topics.
class GameKeeper : public engine::Component {
 public:
  GameManager* gameManager = nullptr;

  // Between the question database's copy and the game controller's first
  // draw: the working list becomes the standing's pool, or the last chosen
  // topics' questions.
  void Start() override;
  // The working list and the question on screen in the new language, by
  // shipped id: the same place, the same questions left.
  void OnLanguageChanged() override;

  // The game the launch found to continue, for the game controller.
  const std::optional<StandingGame>& launchGame() const { return m_launchGame; }
  // Why a saved game could not be continued, for the start screen; empty
  // when nothing was lost.
  const std::string& notice() const { return m_notice; }

  // Writes the normal game as it stands now; `keepsGame` false after a game
  // over (the pool stays). False when nothing was written (logged).
  bool Save(bool keepsGame = true, engine::Files::WriteFailure* failure = nullptr);
  // A game on `topics` from its first question, remembered as the last
  // choice; the game in progress, if any, is gone (the standing says so at
  // once). The same topics keep the questions not played yet.
  void NewGame(const TopicSet& topics);

  // A game with a finished question to continue (in the normal game).
  static bool GameInProgress();

  static constexpr uint64_t kMaxBytes = 8u << 20;

 private:
  std::optional<Standing> ReadStanding();
  void UseShippedRecords();

  std::optional<StandingGame> m_launchGame;
  std::string m_notice;
};

}  // namespace game
