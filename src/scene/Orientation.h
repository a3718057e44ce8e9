#pragma once
// The interface in a landscape window: objects that stand elsewhere when
// the canvas is wider than tall get a second pose, applied whenever the
// canvas changes shape (a resize, full screen) before the frame is drawn.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scene/UiKit.h"

namespace scene {

class OrientationLayout : public engine::Component {
 public:
  // o keeps the pose it has now for portrait; landscape is its other one.
  void Add(engine::GameObject* o, const Box& landscape, float landscapeScale = 1);
  // Puts every object in the pose for a canvas of this shape.
  void Apply(bool landscape);
  bool landscape() const { return m_state == 1; }

  void Awake() override;
  void Update() override;

 private:
  struct Pose {
    Box box;
    float scale = 1;
  };
  struct Entry {
    engine::GameObject* object;
    Pose portrait, landscape;
  };
  std::vector<Entry> m_entries;
  int m_state = -1;  // not applied yet
};

}  // namespace scene
