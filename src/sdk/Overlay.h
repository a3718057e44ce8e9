/*
 * Creates child objects with a rect and puts images, texts and buttons on them, so a screen can be
 * laid out in a few calls. Node and Fill make the bare objects. Panel, Label and Button return the
 * component they added, through which callers change settings such as raycastTarget or alignment
 * afterwards.
 */
#pragma once
// Small builders for what the stand-in SDKs draw over the game (test
// creatives, the consent form), in canvas units from the parent's centre.
#include <string>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UI.h"

namespace sdk::overlay {

// Both anchors are the same point, so the size given is the object's real size and does not depend
// on the parent's. An anchor of {1, 1} with position {-100, -90} sits left of and below the
// parent's top right corner.
inline engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* o = parent->scene().CreateObject(name, parent);
  auto& r = o->rect();
  r.anchorMin = anchor;
  r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

// The anchors span the whole parent, so a zero sizeDelta means exactly the parent's size; a
// negative one insets the child.
inline engine::GameObject* Fill(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* o = parent->scene().CreateObject(name, parent);
  auto& r = o->rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  return o;
}

// `corner` matters only when `rounded` is set; a plain panel keeps the image's default sprite and
// type.
inline engine::Image* Panel(engine::GameObject* o, engine::Color color, bool rounded, float corner = 40) {
  auto* img = o->AddComponent<engine::Image>();
  img->color = color;
  if (rounded) {
    img->sprite = engine::Resources::LoadSprite("UI/round");
    img->type = engine::Image::Type::Sliced;
    img->sliceBorder = corner;
  }
  return img;
}

inline engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, const std::string& text, float fontSize, engine::Color color) {
  auto* t = Node(parent, name, {0.5f, 0.5f}, position, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

// A label of the catalogue (TrMsg): it follows the player's language.
inline engine::Text* Label(engine::GameObject* parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size, engine::Msg text, float fontSize, engine::Color color) {
  // The empty std::string picks the overload above; Set then supplies the catalogue text.
  engine::Text* t = Label(parent, name, position, size, std::string(), fontSize, color);
  t->Set(text);
  return t;
}

// A rounded button with its label as the child "Label".
inline engine::Button* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, const std::string& text, float fontSize,
                              engine::Color color, engine::Color textColor) {
  engine::GameObject* o = Node(parent, name, anchor, position, size);
  Panel(o, color, true, 36);
  auto* label = Fill(o, "Label")->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = textColor;
  label->bestFit = true;
  // Relative to the button's own size: on a 560 by 130 button the label gets 536 by 118, which
  // keeps fitted text off the rounded edge.
  label->gameObject()->rect().sizeDelta = {-24, -12};
  return o->AddComponent<engine::Button>();
}

inline engine::Button* Button(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, engine::Msg text, float fontSize,
                              engine::Color color, engine::Color textColor) {
  engine::Button* b = Button(parent, name, anchor, position, size, std::string(), fontSize, color, textColor);
  // Relies on the child name "Label" given by the overload above; renaming it there breaks this
  // lookup.
  b->gameObject()->Find("Label")->GetComponent<engine::Text>()->Set(text);
  return b;
}

}  // namespace sdk::overlay
