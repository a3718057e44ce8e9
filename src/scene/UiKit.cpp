/*
 * Creates interface objects under a given parent, each call returning the component the caller
 * will go on to adjust. Everything passes through Node, which makes the object and copies the Box
 * into its rect; images and labels add one component to it, and buttons are put together from
 * those two. The scene owns the objects, and the pointers returned are only borrowed.
 */
#include "scene/UiKit.h"

namespace scene {

engine::GameObject* UiKit::Node(engine::GameObject* parent, const std::string& name, const Box& box) {
  engine::GameObject* o = m_scene.CreateObject(name, parent);
  auto& r = o->rect();
  r.anchorMin = box.anchorMin;
  r.anchorMax = box.anchorMax;
  r.anchoredPosition = box.position;
  r.sizeDelta = box.size;
  r.pivot = box.pivot;
  return o;
}

// An empty name means no sprite and never reaches the resource loader.
engine::SpritePtr UiKit::Sprite(const std::string& name) {
  return name.empty() ? nullptr : engine::Resources::LoadSprite(name);
}

engine::Image* UiKit::Image(engine::GameObject* parent, const std::string& name, const Box& box, engine::Color color,
                            const std::string& sprite, bool sliced, float slice) {
  auto* img = Node(parent, name, box)->AddComponent<engine::Image>();
  img->color = color;
  img->sprite = Sprite(sprite);
  // The slice value is ignored unless sliced is set.
  if (sliced) {
    img->type = engine::Image::Type::Sliced;
    img->sliceBorder = slice;
  }
  return img;
}

engine::Text* UiKit::Label(engine::GameObject* parent, const std::string& name, const Box& box, const std::string& text,
                           float size, engine::Color color, engine::Text::Align align) {
  auto* t = Node(parent, name, box)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  return t;
}

engine::Text* UiKit::Label(engine::GameObject* parent, const std::string& name, const Box& box, engine::Msg text,
                           float size, engine::Color color, engine::Text::Align align) {
  // The explicit std::string() selects the plain overload. The message then goes in through Set,
  // not the text field, which is what lets it follow the language.
  engine::Text* t = Label(parent, name, box, std::string(), size, color, align);
  t->Set(text);
  return t;
}

engine::Button* UiKit::Button(engine::GameObject* parent, const std::string& name, const Box& box, engine::Msg text,
                              engine::Color color, float textSize, engine::Color textColor) {
  engine::Button* b = Button(parent, name, box, std::string(), color, textSize, textColor);
  // Relies on the child name "Label" given in the overload below; the topic screen looks it up by
  // that name too.
  b->gameObject()->Find("Label")->GetComponent<engine::Text>()->Set(text);
  return b;
}

engine::Button* UiKit::Button(engine::GameObject* parent, const std::string& name, const Box& box,
                              const std::string& text, engine::Color color, float textSize, engine::Color textColor) {
  engine::Image* bg = Image(parent, name, box, color, "UI/round", true, 36);
  // The inset of 16 applies to each side: a button of 460 by 115 leaves 428 by 83 for the text,
  // and bestFit adapts longer wordings to it.
  auto* label = Label(bg->gameObject(), "Label", Box::Fill(16), text, textSize, textColor);
  label->bestFit = true;
  return bg->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiKit::IconButton(engine::GameObject* parent, const std::string& name, const Box& box,
                                  const std::string& sprite, engine::Color color) {
  engine::Image* img = Image(parent, name, box, color, sprite);
  // Keeps the icon's proportions when the box has a different shape.
  img->preserveAspect = true;
  return img->gameObject()->AddComponent<engine::Button>();
}

}  // namespace scene
