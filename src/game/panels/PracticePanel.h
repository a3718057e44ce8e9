#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "game/history/Practice.h"

namespace game {

class AnswerHistory;
class PracticeRound;
class StatisticsPanel;

// Where practice starts: the questions due now, or, when none is, when the
// next one comes back and the topics the player gets right least often.
class PracticePanel : public engine::Component {
 public:
  AnswerHistory* history = nullptr;
  PracticeRound* round = nullptr;
  StatisticsPanel* statistics = nullptr;  // closed when a round begins
  engine::GameObject* panel = nullptr;
  engine::Text* message = nullptr;
  engine::Button* start = nullptr;
  engine::Text* topicsTitle = nullptr;
  std::vector<engine::Button*> topicButtons;

  void Open();
  void Close();
  void StartDue();
  void StartTopic(size_t index);
  void OnLanguageChanged() override;

  bool isOpen() const;
  const PracticePlan& plan() const { return m_plan; }

 private:
  void Fill();
  void Play(Bank questions);
  PracticePlan m_plan;
};

}  // namespace game
