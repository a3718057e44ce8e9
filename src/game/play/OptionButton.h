#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UI.h"
#include "game/state/Question.h"

namespace game {

// One answer button: shows an option, reports a press, and can be frozen
// in the colour of the judged answer.
class OptionButton : public engine::Component {
 public:
  using Callback = std::function<void(OptionButton*)>;

  engine::Text* m_text = nullptr;  // on the first child
  engine::Button* m_button = nullptr;
  engine::Image* m_image = nullptr;
  engine::Color m_originalColor = engine::Color::Black();
  game::Option Option;
  // The judged answer's mark, so colour is never the only cue: the child
  // named "Mark" shows one of the two sprites.
  engine::Image* m_mark = nullptr;
  engine::SpritePtr m_rightMark, m_wrongMark;

  void Awake() override;

  // Shows the option, re-arms the button and paints it in its own colour.
  void Construct(const game::Option& option, const Callback& callback);
  // Freezes the button so the judged option can't be pressed again.
  void SetColor(engine::Color c);
  // Shows the tick (right) or the cross (wrong) until the next Construct.
  void ShowMark(bool right);
};

}  // namespace game
