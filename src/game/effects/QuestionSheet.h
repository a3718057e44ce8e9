#pragma once
#include "engine/Component.h"

namespace game {

class UIEffectsManager;

// Companion of a sheet that pops in when the scene asks.
class QuestionSheet : public engine::Component {
 public:
  UIEffectsManager* uiEffectsManager = nullptr;
  void InverseZoom();
};

}  // namespace game
