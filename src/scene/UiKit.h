#pragma once
// Small builders for interface objects, so the scene reads like a layout.
#include <string>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace scene {

// Where a box sits in its parent: anchors, position and size in canvas units.
struct Box {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 position{0, 0};
  engine::Vector2 size{100, 100};
  engine::Vector2 pivot{0.5f, 0.5f};

  static Box At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    return {anchor, anchor, position, size, {0.5f, 0.5f}};
  }
  static Box Center(engine::Vector2 position, engine::Vector2 size) { return At({0.5f, 0.5f}, position, size); }
  static Box Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset}, {0.5f, 0.5f}}; }
};

class UiKit {
 public:
  explicit UiKit(engine::Scene& scene) : m_scene(scene) {}

  engine::GameObject* Node(engine::GameObject* parent, const std::string& name, const Box& box);
  engine::Image* Image(engine::GameObject* parent, const std::string& name, const Box& box, engine::Color color,
                       const std::string& sprite = "", bool sliced = false, float slice = 40);
  // A label of the catalogue (TrMsg): it follows the player's language.
  engine::Text* Label(engine::GameObject* parent, const std::string& name, const Box& box, engine::Msg text, float size,
                      engine::Color color, engine::Text::Align align = engine::Text::Align::MiddleCenter);
  // A label whose text the game fills in (a number, a name), or no text yet.
  engine::Text* Label(engine::GameObject* parent, const std::string& name, const Box& box, const std::string& text,
                      float size, engine::Color color, engine::Text::Align align = engine::Text::Align::MiddleCenter);
  // A rounded button with a label as its first child.
  engine::Button* Button(engine::GameObject* parent, const std::string& name, const Box& box, engine::Msg text,
                         engine::Color color, float textSize = 56, engine::Color textColor = engine::Color::White());
  engine::Button* Button(engine::GameObject* parent, const std::string& name, const Box& box, const std::string& text,
                         engine::Color color, float textSize = 56, engine::Color textColor = engine::Color::White());
  // An icon-only button.
  engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const Box& box,
                             const std::string& sprite, engine::Color color);

  static engine::SpritePtr Sprite(const std::string& name);

 private:
  engine::Scene& m_scene;
};

}  // namespace scene
