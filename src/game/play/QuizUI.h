#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/UI.h"
#include "game/play/OptionButton.h"
#include "game/state/Question.h"

namespace engine {
class GameObject;
}

namespace game {

// Puts one question on screen: topic, picture from its atlas (main and zoom
// copy), text, and the options spread at random over the answer buttons.
class QuizUI : public engine::Component {
 public:
  engine::Text* m_topic = nullptr;
  engine::GameObject* m_image = nullptr;
  engine::Image* mainImage = nullptr;
  engine::GameObject* m_zoomImage = nullptr;
  engine::Image* zoomImage = nullptr;
  // Default picture whenever no sprite is found; taken from mainImage at creation.
  engine::SpritePtr originalImage;
  engine::Text* m_question = nullptr;
  std::vector<OptionButton*> m_buttonList;

  void Awake() override;

  void Construct(const Question& q, const OptionButton::Callback& callback);
  // A draw from an empty list gives no question: nothing to show then.
  void Construct(const std::shared_ptr<Question>& q, const OptionButton::Callback& callback);
  // `now` is `shown` in another language: its texts, each option on the
  // button that shows it, colours and marks kept.
  void Relabel(const Question& shown, const Question& now);

  const std::string& CurrentAtlasName() const { return currentAtlasName; }

 private:
  engine::SpritePtr FindSprite(const std::string& image);

  std::string currentAtlasName;
};

}  // namespace game
