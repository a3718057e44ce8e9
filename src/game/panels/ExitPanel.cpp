#include "game/panels/ExitPanel.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/effects/UIEffectsManager.h"
#include "game/state/EscribirJson.h"
#include "game/state/Player.h"

namespace game {

void ExitPanel::OnEnable() {
  if (uiEffectsManager) uiEffectsManager->InverseZoom(&rectTransform());
}

void ExitPanel::Start() {
  _escribirJson = scene().FindFirst<EscribirJson>();
  backGroundImg = backGroundObj ? backGroundObj->GetComponent<engine::Image>() : nullptr;
}

void ExitPanel::Update() {
  if (uiEffectsManager && backGroundImg) uiEffectsManager->RotateImage(backGroundImg, 10);
}

void ExitPanel::Active() {
  Show(backgroundPopUp, true);
  Show(exitPopUp, true);
}

void ExitPanel::No() { Desactive(); }

void ExitPanel::Desactive() {
  Show(backgroundPopUp, false);
  Show(exitPopUp, false);
}

void ExitPanel::Yes() {
  if (!_escribirJson) _escribirJson = scene().FindFirst<EscribirJson>();
  if (_escribirJson) {
    if (Player::numContestadas <= 0) {
      _escribirJson->WriteSession("close");
    } else {
      _escribirJson->WriteSession("open");
      _escribirJson->WriteGameData();
      Player::session = std::string("open");
    }
  }
  engine::Application::Quit();
}

void ExitPanel::ErrorExit() { engine::Application::Quit(); }

}  // namespace game
