#include "game/panels/ExitPanel.h"

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/effects/UIEffectsManager.h"
#include "game/panels/SaveFailedPanel.h"
#include "game/state/BankJson.h"
#include "game/state/EscribirJson.h"
#include "game/state/LeerJson.h"
#include "game/state/OtherRound.h"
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
  std::string error;
  auto text = engine::Files::ReadBounded(engine::Files::DataPath("session.json"), kMaxSessionBytes, error);
  std::vector<Session> list;
  if (!text || !BankJson::ParseSessionList(*text, list, error) || list.empty()) return false;
  return list.front().session && *list.front().session == "open";
}
}  // namespace

bool ExitPanel::KeepsAGame() { return Player::numContestadas > 0 || UnplayedSaveOnDisk(); }

engine::Msg ExitPanel::LeavingText() {
  if (OtherRound* round = OtherRound::Current()) return round->LeaveText();
  if (engine::Files::DataHeldByAnother())
    return engine::TrMsg("This window does not save: the game is already open in another one.");
  return KeepsAGame() ? kKeptText : kNewGameText;
}

void ExitPanel::Active() {
  SetText(messageText, LeavingText());
  Show(backgroundPopUp, true);
  Show(exitPopUp, true);
}

void ExitPanel::No() { Desactive(); }

void ExitPanel::Desactive() {
  Show(backgroundPopUp, false);
  Show(exitPopUp, false);
}

void ExitPanel::Yes() {
  // Another round keeps its own record; the normal game's saves are as
  // they were when it began.
  if (OtherRound* round = OtherRound::Current()) {
    round->Leave();
    engine::Application::Quit();
    return;
  }
  if (Keep(true)) engine::Application::Quit();
}

void ExitPanel::KeepForLater() {
  // A round in progress goes on when the game shows again; the normal
  // game's saves stay as the round found them.
  if (OtherRound::Current()) return;
  Keep(false);
}

bool ExitPanel::Keep(bool quitting) {
  if (!_escribirJson) _escribirJson = scene().FindFirst<EscribirJson>();
  if (!_escribirJson) return true;
  // An unplayed saved game is still the game to resume: only the sound
  // settings of this run are written with its marker.
  using Save = EscribirJson::Save;
  const Save kind = UnplayedSaveOnDisk()          ? Save::KeepEarlierGame
                    : Player::numContestadas <= 0 ? Save::NewGameNext
                                                  : Save::KeepGame;
  const EscribirJson::SaveReport report = _escribirJson->SaveGame(kind);
  if (kind != Save::NewGameNext && report.ok) Player::session = std::string("open");
  if (report.ok || !saveFailedPanel) return true;
  // Before the game closes (or when it shows again): the player frees some
  // space and tries again, or goes on knowing what is lost.
  if (quitting) {
    Desactive();
    saveFailedPanel->Open(
        kind, report, [this] { Yes(); }, [] { engine::Application::Quit(); }, true);
  } else {
    saveFailedPanel->Open(
        kind, report, [this] { KeepForLater(); }, [] {}, false);
  }
  return false;
}

void ExitPanel::ErrorExit() { engine::Application::Quit(); }

}  // namespace game
