/*
 * Builds the result popup object by object and fills in the fields that a ResultPanel needs, so
 * that tests can run the panel without a scene file. Build comes first, because open() and title()
 * follow pointers that are null until then. It leaves the popup active, and the caller hides it
 * once the objects are awake.
 */
#pragma once
// The result popup as the scene lays it out, for the result and lives
// panel tests.
#include <memory>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/ResultPanel.h"

namespace engine {
// Internal linkage: other test files may print colours their own way.
static inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace panels_test {

// The clip holds a name and a length but no sound. Tests count played clips by that name, so it
// should differ between clips that are to be told apart.
inline engine::AudioClipPtr MakeClip(const std::string& name, double length = 0.5) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->length = length;
  return clip;
}

inline engine::Text* AddText(engine::Scene& scene, const std::string& name, engine::GameObject* parent) {
  return scene.CreateObject(name, parent)->AddComponent<engine::Text>();
}

// Keeps plain pointers into the scene and deletes nothing. Building again in a new scene points
// them at the new objects.
struct ResultRig {
  engine::GameObject* shade = nullptr;
  engine::GameObject* popup = nullptr;
  engine::GameObject* progressCheck = nullptr;
  game::ResultPanel* panel = nullptr;

  // Builds under `canvas`; `shade` is shared with the lives popup when given.
  void Build(engine::Scene& scene, engine::GameObject* canvas, game::UIEffectsManager* effects,
             engine::GameObject* sharedShade = nullptr) {
    // With a shared shade no second one is made, and both popups then switch the same object.
    shade = sharedShade ? sharedShade : scene.CreateObject("Shade", canvas);
    progressCheck = scene.CreateObject("ProgressCheck", canvas);
    popup = scene.CreateObject("ResultPopUp", canvas);
    panel = popup->AddComponent<game::ResultPanel>();
    // The close handlers below capture this copy, so they hold the panel's pointer and do not
    // depend on the rig's own address.
    auto* p = panel;
    p->backgroundPopUp = shade;
    p->resultPopUp = popup;
    p->progressCheck = progressCheck;
    p->backGroundObj = scene.CreateObject("Background", popup);
    p->backGroundObj->AddComponent<engine::Image>()->raycastTarget = false;
    p->finishPanelBt = scene.CreateObject("FinishButton", popup);
    p->closeButton = scene.CreateObject("CloseButton", popup);
    p->panelNumCheckPoint = scene.CreateObject("NumCheckPanel", popup);
    p->progressBarPanel = scene.CreateObject("BarPanel", popup);
    p->barFilled = scene.CreateObject("Bar", p->progressBarPanel)->AddComponent<engine::Image>();
    // A filled image is drawn in part, according to its fill amount, which is what a progress bar
    // needs.
    p->barFilled->type = engine::Image::Type::Filled;
    p->barFilled->raycastTarget = false;
    p->progressText = AddText(scene, "ProgressText", p->progressBarPanel);
    p->approvedText = AddText(scene, "ApprovedText", popup);
    p->numCheckPoint = AddText(scene, "NumCheck", p->panelNumCheckPoint);
    p->TitleText = AddText(scene, "Title", popup);
    p->textResult = AddText(scene, "Result", popup);
    p->textTotal = AddText(scene, "Total", popup);
    p->quizFinishTxt = AddText(scene, "QuizFinish", popup);
    p->textPanelFinish = AddText(scene, "PanelFinish", popup);
    // The two close controls, apart so a press finds the right one.
    for (auto* control : {p->finishPanelBt, p->closeButton}) {
      // Gives the button an area that a press can hit.
      control->AddComponent<engine::Image>();
      control->AddComponent<engine::Button>()->AddListener([p] { p->DesActive(); });
    }
    // At 150 wide, this control spans x -375 to -225 and the close button 225 to 375.
    p->finishPanelBt->rect().Anchor({0.5f, 0.5f}, {-300, -300}, {150, 80});
    p->closeButton->rect().Anchor({0.5f, 0.5f}, {300, -300}, {150, 80});
    // A tick as short as the wait time set below, in place of the default 0.5, keeps the progress
    // bar quick to run.
    p->m_progressBarClip = MakeClip("tick", 0.05);
    p->m_goodResult = MakeClip("good");
    p->m_incorrectResult = MakeClip("incorrect");
    p->m_approvedResult = MakeClip("approved");
    p->m_waitTime = 0.05f;
    p->uiEffectsManager = effects;
  }

  // A shared shade may be on for the lives popup, so the result popup's own state has to be
  // checked with it.
  bool open() const { return popup->activeSelf() && shade->activeSelf(); }
  const std::string& title() const { return panel->TitleText->text; }
};

}  // namespace panels_test
