#pragma once
#include "engine/Component.h"

namespace game {

// Makes a decorative element fall without end: every frame it moves down at
// a constant speed, and once it has left through the bottom of the view it
// is put back just above the top. Measured in the view's own units (the
// canvas), so it looks the same at every window size: an element leaves
// and comes back wholly outside the view, never popping in or out on it.
class MatrixEffect : public engine::Component {
 public:
  // Canvas units per second; positive falls.
  float velocidad = 0;
  // Half the height of the view, read at the start step and kept up to date
  // (the window may turn).
  float halfHeight = 0;

  void Start() override;
  void Update() override;

  // Height of the view the element falls through (its canvas).
  float ViewHeight() const;
};

}  // namespace game
