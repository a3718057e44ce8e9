#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/UI.h"

namespace game {

class UIEffectsManager;
class EscribirJson;
class SaveFailedPanel;

// The exit confirmation: saves the session (and the remaining questions once
// a question was finished in this run) and quits. A saved game that this run
// has not played from is kept as it is, so leaving at once never loses it.
class ExitPanel : public engine::Component {
 public:
  engine::GameObject* exitPopUp = nullptr;
  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* backGroundObj = nullptr;
  engine::Image* backGroundImg = nullptr;
  UIEffectsManager* uiEffectsManager = nullptr;
  EscribirJson* _escribirJson = nullptr;
  // Tells the player what leaving keeps; set each time the popup opens.
  engine::Text* messageText = nullptr;
  // Says so before the game closes when the save fails.
  SaveFailedPanel* saveFailedPanel = nullptr;

  static constexpr engine::Msg kKeptText = engine::TrMsg("Your remaining questions are kept for your next visit.");
  static constexpr engine::Msg kNewGameText =
      engine::TrMsg("No question finished yet: your next visit starts a new game.");
  // What the confirmation says leaving keeps, now.
  static engine::Msg LeavingText();

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Active();
  void No();
  void Yes();
  // Saves what Yes saves, without leaving: the game went out of sight and
  // may be ended there (a hidden browser page).
  void KeepForLater();
  void ErrorExit();

  // Whether leaving now leaves a game for the next launch to resume.
  static bool KeepsAGame();

 private:
  void Desactive();
  // The save of leaving; false when it failed and its popup is up.
  bool Keep(bool quitting);
};

}  // namespace game
