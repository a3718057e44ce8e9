/*
 * Tells the player that a save failed and holds the two ways on as callbacks. Open stores them,
 * fills in the texts and shows the popup; TryAgain and Leave hide it and run the matching
 * callback. Both do nothing unless the popup is showing, so a second press on a button has no
 * effect.
 */
#include "game/panels/SaveFailedPanel.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "game/Ui.h"

namespace game {

std::string SaveFailedPanel::Message(EscribirJson::Save kind, const EscribirJson::SaveReport& report) {
  // Any kind other than the two game saves is worded as the sound settings.
  const std::string what = kind == EscribirJson::Save::KeepGame || kind == EscribirJson::Save::EndedGame
                               ? engine::Tr("Your game")
                               : engine::Tr("Your sound settings");
  // A full disk gets a translated reason; any other reason goes in as the report gives it.
  const std::string reason = report.diskFull ? engine::Tr("the disk is full") : report.reason;
  return engine::Fill(engine::Tr("{0} could not be saved: {1}."), {what, reason}) + "\n" +
         (report.diskFull ? engine::Tr("Free some space on this device, then try again to keep it.")
                          : engine::Tr("Try again to keep it."));
}

std::string SaveFailedPanel::LeaveText(bool quits) {
  return quits ? engine::Tr("LEAVE WITHOUT SAVING") : engine::Tr("GO ON WITHOUT SAVING");
}

void SaveFailedPanel::Open(EscribirJson::Save kind, const EscribirJson::SaveReport& report, std::function<void()> retry,
                           std::function<void()> leave, bool quits) {
  m_retry = std::move(retry);
  m_leave = std::move(leave);
  SetText(messageText, Message(kind, report));
  SetText(leaveLabel, LeaveText(quits));
  engine::Log::Warning("The save failed (" + report.reason + "); the player is asked to try again.");
  Show(popUp, true);
}

bool SaveFailedPanel::shown() const { return popUp && popUp->activeSelf(); }

void SaveFailedPanel::TryAgain() {
  if (!shown()) return;
  // Hidden before the retry runs: a retry that fails calls Open, and hiding afterwards would close
  // the popup it had just shown.
  Show(popUp, false);
  // The retry opens this popup again when the save fails once more.
  if (auto retry = m_retry) retry();
}

void SaveFailedPanel::Leave() {
  if (!shown()) return;
  Show(popUp, false);
  engine::Log::Info("The player went on without saving.");
  if (auto leave = m_leave) leave();
}

}  // namespace game
