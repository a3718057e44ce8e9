/*
 * Runs the opening screen: Start uses a stored flag to decide on the warning, Update restarts the
 * intro loop whenever it falls silent while the start panel is active, and StartGame ends both.
 */
#include "game/panels/StartPanel.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "game/Ui.h"
#include "game/audio/AudioManager.h"
#include "game/effects/UIEffectsManager.h"

namespace game {

void StartPanel::Start() {
  for (engine::GameObject* o : {exitPanel, lifesPanel, resultPanel, donationPanel, publicInfoPanel}) Show(o, false);
  if (engine::Settings::GetInt(WarningShownKey, 0) != 0) {
    Show(warningPanel, false);
    return;
  }
  Show(warningPanel, true);
  // Stored on showing, before any answer, so leaving through NoWarning does not bring the warning
  // back.
  engine::Settings::SetInt(WarningShownKey, 1);
  engine::Settings::Save();
}

void StartPanel::Update() {
  if (startPanel && startPanel->activeSelf() && AudioManager::Instance && !AudioManager::Instance->LoopEnReproduccion())
    AudioManager::Instance->PlayLoop(m_introSound);
  if (uiEffectsManager && estelaImg) uiEffectsManager->RotateImage(estelaImg, 60);
}

void StartPanel::StartGame() {
  Show(backgroundPopUp, false);
  // Must be hidden for the stop below to last, since Update restarts the loop while this panel is
  // active.
  Show(startPanel, false);
  Show(exitBt, true);
  if (AudioManager::Instance && AudioManager::Instance->LoopEnReproduccion()) AudioManager::Instance->StopLoop();
}

void StartPanel::YesWarning() { Show(warningPanel, false); }

void StartPanel::NoWarning() { engine::Application::Quit(); }

}  // namespace game
