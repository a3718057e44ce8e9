#pragma once
// The interface in a landscape window: objects that stand elsewhere when
// the canvas is wider than tall get a second pose, applied whenever the
// canvas changes shape (a resize, full screen) before the frame is drawn.
// The player's text size moves a few of them too: a text whose box is full
// at the normal size gets room to grow, taken from its neighbours.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "scene/UiKit.h"

namespace scene {

class OrientationLayout : public engine::Component {
 public:
  // o keeps the pose it has now for portrait; landscape is its other one.
  void Add(engine::GameObject* o, const Box& landscape, float landscapeScale = 1);
  // At the largest text size, o (added before) moves by `move` and grows by
  // `grow` in the pose for that shape; in proportion at sizes between.
  void RoomForText(engine::GameObject* o, bool landscape, engine::Vector2 move, engine::Vector2 grow);
  // Puts every object in the pose for a canvas of this shape and the
  // player's text size (Text::FitScale).
  void Apply(bool landscape);
  bool landscape() const { return m_state == 1; }

  void Awake() override;
  void Update() override;

 private:
  struct Pose {
    Box box;
    float scale = 1;
    engine::Vector2 move{0, 0}, grow{0, 0};  // at the largest text size
  };
  struct Entry {
    engine::GameObject* object;
    Pose portrait, landscape;
  };
  std::vector<Entry> m_entries;
  int m_state = -1;  // not applied yet
  float m_textScale = 1;
};

}  // namespace scene
