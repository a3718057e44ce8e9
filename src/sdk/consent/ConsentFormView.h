#pragma once
#include <functional>

#include "engine/Component.h"

namespace sdk::consent {

// The consent form, drawn by the game over everything: a short text and
// the two answers "Consent" and "Do not consent". Main thread only.
class ConsentFormView : public engine::Component {
 public:
  void Awake() override;
  // Builds the objects now (hidden); Awake does it when not done yet.
  void Build();
  // answer(true) for "Consent".
  void Show(std::function<void(bool)> answer);
  bool shown() const;

  engine::GameObject* form = nullptr;

 private:
  void Answer(bool consent);
  std::function<void(bool)> m_answer;
};

}  // namespace sdk::consent
