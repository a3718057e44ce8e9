#include "game/panels/ExitPanel.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/effects/UIEffectsManager.h"
#include "game/state/BankJson.h"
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

namespace {
// A saved game is on disk and still holds every question left: it was
// resumed at launch, or written at game over (a new game after it clears
// the marker in memory, not on disk), and nothing was finished since.
bool UnplayedSaveOnDisk() {
  if (Player::numContestadas > 0) return false;
  if (!engine::Files::Exists(engine::Files::DataPath("openJsonData.json"))) return false;
  auto text = engine::Files::ReadAll(engine::Files::DataPath("session.json"));
  std::vector<Session> list;
  std::string error;
  if (!text || !BankJson::ParseSessionList(*text, list, error) || list.empty()) return false;
  return list.front().session && *list.front().session == "open";
}
}  // namespace

bool ExitPanel::KeepsAGame() { return Player::numContestadas > 0 || UnplayedSaveOnDisk(); }

void ExitPanel::Active() {
  SetText(messageText, KeepsAGame() ? kKeptText : kNewGameText);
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
    if (UnplayedSaveOnDisk()) {
      // The stored questions are still the game to resume; only the sound
      // settings of this run are written with the marker.
      _escribirJson->WriteSession("open");
      Player::session = std::string("open");
    } else if (Player::numContestadas <= 0) {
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
