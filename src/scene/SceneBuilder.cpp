/*
 * Creates the components that carry the game's logic and the small drawn pieces that several
 * screens share. Systems fills the builder's pointers and part of refs, which the screens then
 * wire to their buttons and labels, so it has to run before them. The drawing helpers either add
 * to a parent they are given and return the new object, or cover the whole canvas, which must
 * exist by then.
 */
#include "scene/SceneBuilder.h"

namespace scene::build {

engine::AudioClipPtr Sound(const std::string& name) { return engine::Resources::LoadAudioClip("Sounds/" + name); }

void Builder::Systems() {
  GameObject* systems = scene.CreateObject("Systems");
  leer = scene.CreateObject("LeerJson", systems)->AddComponent<game::LeerJson>();
  auto* escribir = scene.CreateObject("EscribirJson", systems)->AddComponent<game::EscribirJson>();
  scene.CreateObject("AtlasMapping", systems)->AddComponent<game::AtlasMapping>();
  effects = scene.CreateObject("UIEffects", systems)->AddComponent<game::UIEffectsManager>();
  effects->pulseAmount = v.pulseAmount;
  effects->pulseDuration = v.pulseDuration;
  effects->blinkInterval = v.blinkInterval;
  effects->brightnessFactor = v.brightnessFactor;
  effects->zoomFactor = v.zoomFactor;
  effects->zoomDuration = v.zoomDuration;
  quizDB = scene.CreateObject("QuizDB", systems)->AddComponent<game::QuizDB>();
  // After the question database's copy, before the game's first draw.
  keeper = scene.CreateObject("GameKeeper", systems)->AddComponent<game::GameKeeper>();
  player = scene.CreateObject("Player", systems)->AddComponent<game::Player>();
  startPanel = scene.CreateObject("StartPanel", systems)->AddComponent<game::StartPanel>();
  gm = scene.CreateObject("GameManager", systems)->AddComponent<game::GameManager>();
  // The two point at each other, so they can be linked only once both exist.
  gm->keeper = keeper;
  keeper->gameManager = gm;
  game::GameKeeper* k = keeper;
  // Saving goes through the keeper without EscribirJson knowing it. The lambda copies the local k:
  // naming the member keeper inside it would capture the builder instead.
  escribir->writeStanding = [k](bool keepsGame, engine::Files::WriteFailure* failure) {
    return k->Save(keepsGame, failure);
  };
  history = scene.CreateObject("AnswerHistory", systems)->AddComponent<game::AnswerHistory>();
  gm->history = history;
  refs.history = history;
  refs.leerJson = leer;
  refs.quizDB = quizDB;
  refs.startPanel = startPanel;
  refs.gameManager = gm;
}

GameObject* Builder::Icon(GameObject* parent, const std::string& name, const Box& box, const std::string& sprite,
                          Color color) {
  engine::Image* img = ui.Image(parent, name, box, color, sprite);
  img->preserveAspect = true;
  // An icon often lies on a button, and a press on it has to reach that button.
  img->raycastTarget = false;
  return img->gameObject();
}

GameObject* Builder::Window(GameObject* parent, Vector2 size) {
  engine::Image* w = ui.Image(parent, "Window", Box::Center({0, 0}, size), v.panel, "UI/round", true, 64);
  return w->gameObject();
}

GameObject* Builder::Rays(GameObject* parent) {
  engine::Image* rays = ui.Image(parent, "Rays", Box::Center({0, 0}, {1500, 1500}), Color::White(), "UI/rays");
  rays->raycastTarget = false;
  return rays->gameObject();
}

void Builder::Shade() { shade = ui.Image(canvas, "Shade", Box::Fill(), v.shade)->gameObject(); }

void Builder::Blocker() {
  // Fully transparent, so it covers the canvas without hiding anything. Needs gm from Systems.
  auto* blocker = ui.Image(canvas, "InputBlocker", Box::Fill(), Color::Clear());
  gm->inputBlocker = blocker->gameObject();
}

}  // namespace scene::build
