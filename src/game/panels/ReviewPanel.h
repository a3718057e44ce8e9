#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "game/history/HistoryQueries.h"

namespace game {

class AnswerHistory;

// What the player missed in this game, one question at a time: its
// picture (pressed, it opens large), the question, the right answer and
// what was pressed. Opened from the checkpoint, finish and game-over
// results, over them; closing it goes back to the result.
class ReviewPanel : public engine::Component {
 public:
  AnswerHistory* history = nullptr;
  engine::GameObject* panel = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* counter = nullptr;
  engine::Text* topic = nullptr;
  engine::Text* question = nullptr;
  engine::Text* answer = nullptr;
  engine::Text* pressed = nullptr;
  engine::GameObject* lifeLost = nullptr;
  engine::Button* previous = nullptr;
  engine::Button* next = nullptr;

  void Open();
  void Close();
  void Next();
  void Previous();

  bool isOpen() const;
  size_t index() const { return m_index; }
  const std::vector<MissedQuestion>& items() const { return m_items; }

  void OnLanguageChanged() override;

 private:
  void ShowCurrent();
  std::vector<MissedQuestion> m_items;
  size_t m_index = 0;
  bool m_sheetLoaded = false;
};

}  // namespace game
