#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "game/state/DailyRecord.h"

namespace game {

// The daily ten's result: the score, one mark a question, the day's
// number and the streak, and Copy result for sharing it.
class DailyCard : public engine::Component {
 public:
  engine::Text* dayText = nullptr;
  engine::Text* scoreText = nullptr;
  std::vector<engine::Image*> marks;  // one a question, left to right
  engine::Text* streakText = nullptr;
  engine::Text* noteText = nullptr;
  engine::Text* copiedText = nullptr;
  engine::Color right = engine::Color::Green(), later = engine::Color::Yellow(), failed = engine::Color::Red(),
                unplayed = engine::Color::White();
  // Closed by the player.
  std::function<void()> closed;

  void Show(const DailyResult& result, int32_t streak, int32_t best);
  void Render();
  void Copy();
  void Close();

  void Update() override;
  // Its texts in the new language.
  void OnLanguageChanged() override;

 private:
  DailyResult m_result;
  int32_t m_streak = 0;
  int32_t m_best = 0;
  double m_copiedUntil = -1;
};

}  // namespace game
