#pragma once
#include "engine/Component.h"
#include "engine/UI.h"

namespace game {

// The player's "Reduce motion", kept in the settings store: the falling
// background and the spinning rays stand still. Until the player chooses,
// the system's preference holds (engine::Motion).
class MotionSetting : public engine::Component {
 public:
  // 1: reduced, 0: full; absent: the system's preference.
  static constexpr const char* kKey = "ReduceMotion";

  engine::Text* label = nullptr;  // says which is in use

  void Awake() override;
  void OnLanguageChanged() override;
  // The other one, kept at once.
  void Toggle();

 private:
  void ShowChoice();
};

}  // namespace game
