#pragma once
#include <memory>

#include "engine/Component.h"
#include "game/state/Question.h"

namespace game {

class ResultPanel;
class LeerJson;

// Between the loaded bank and the game: copies the bank into the working
// list, draws questions from it, and refills it when it runs out.
class QuizDB : public engine::Component {
 public:
  ResultPanel* m_ResultPanel = nullptr;
  // Looked up on the first frame.
  LeerJson* leerJson = nullptr;

  void Start() override;

  // A question of the working list (it stays there); nullptr when the list
  // is empty or absent.
  std::shared_ptr<Question> GetRandom();
  void RestoreBackUp();
  void CargarRestore();
  void DeleteJson();
};

}  // namespace game
