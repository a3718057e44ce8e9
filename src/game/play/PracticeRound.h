#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/play/GameManager.h"
#include "game/play/NormalGameAside.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"
#include "game/state/Question.h"

namespace game {

class StartPanel;
class AnswerHistory;

// A practice round: the questions the schedule brings back (or a topic's),
// in the order given, that never cost a life; no adverts, and the normal
// game is set aside while it runs and put back as it was, its files never
// touched. Its presses go to the answer history as practice.
class PracticeRound : public engine::Component, public OtherRound {
 public:
  GameManager* gameManager = nullptr;
  StartPanel* startPanel = nullptr;
  AnswerHistory* history = nullptr;    // the round's answers go under practice
  engine::GameObject* card = nullptr;  // the result, at the end
  engine::Text* cardText = nullptr;
  engine::Text* cardNext = nullptr;          // when what was played comes back
  engine::GameObject* exitButton = nullptr;  // hidden again on the way back

  // Plays `questions`; nothing happens for none.
  void Begin(std::vector<std::shared_ptr<Question>> questions);
  bool running() const { return m_running; }
  int rightFirstTime() const { return m_right; }
  int played() const { return m_played; }

  // OtherRound.
  void QuestionFinished(int points, bool failed) override;
  void End() override;
  void Leave() override;
  engine::Msg LeaveText() const override;
  engine::Msg Name() const override;
  bool CostsLives() const override { return false; }
  const char* HistoryMode() const override;

  // The result was closed: back to the start screen, the normal game as
  // it was.
  void CardClosed();

  void OnDestroy() override;

 private:
  bool m_running = false;
  int m_right = 0;
  int m_played = 0;
  NormalGameAside m_normalGame;
};

}  // namespace game
