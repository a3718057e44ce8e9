#include "game/panels/DeleteDataPanel.h"

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/history/HistoryStore.h"
#include "game/state/Standing.h"
#include "sdk/consent/Consent.h"

namespace game {

std::vector<std::string> DeleteDataPanel::PlayerFiles() {
  const std::string history = HistoryStore::kFile;
  // The consent answer is the consent SDK's to forget (Reset below).
  return {"session.json", "openJsonData.json",  Standing::kFile,  engine::Settings::FileName(),
          history,        history + "-journal", history + "-wal", history + "-shm"};
}

void DeleteDataPanel::ShowView(bool asking, bool done) {
  Show(askButtons, asking);
  Show(closeButton, done);
  Show(okButton, !asking && !done);
  Show(popUp, true);
}

void DeleteDataPanel::Ask() {
  if (engine::Files::DataHeldByAnother()) {
    SetText(titleText, engine::Tr("Not now"));
    SetText(messageText, engine::Tr("The game is open in another window: delete your data from there."));
    ShowView(false, false);
    return;
  }
  SetText(titleText, engine::Tr("Delete your data?"));
  SetText(messageText, engine::Tr("Your saved game, your standing, your answer history, your consent answer and your "
                                  "settings are deleted from this device. This cannot be undone."));
  ShowView(true, false);
}

void DeleteDataPanel::Keep() { Show(popUp, false); }

void DeleteDataPanel::Delete() {
  // The history empties through its own store, then its file goes too, so
  // no deleted row lingers in the file's free pages.
  if (history) {
    history->Reset();
    history->store().Close();
  }
  // The consent SDK forgets its answer: the form asks again next time.
  if (consent) consent->Reset();
  engine::Settings::DeleteAll();
  std::string deleted, kept;
  for (const std::string& name : PlayerFiles()) {
    const std::string path = engine::Files::DataPath(name);
    if (!engine::Files::Exists(path)) continue;
    std::string& list = engine::Files::Delete(path) && !engine::Files::Exists(path) ? deleted : kept;
    list += (list.empty() ? "" : ", ") + name;
  }
  engine::Log::Info("The player's data was deleted at their request" +
                    (deleted.empty() ? std::string(".") : ": " + deleted + "."));
  if (!kept.empty()) {
    engine::Log::Warning("Not deleted: " + kept + " (in " + engine::Files::DataDir() + ").");
    SetText(titleText, engine::Tr("Not all deleted"));
    SetText(messageText, engine::Fill(engine::Tr("These files could not be deleted: {0}. They are in {1}."),
                                      {kept, engine::Files::DataDir()}));
  } else {
    SetText(titleText, engine::Tr("Your data is deleted"));
    SetText(messageText, engine::Tr("The game closes now and starts afresh the next time you open it."));
  }
  // Whatever happens next (the Close button, the window closed, a quit
  // from the desktop) keeps nothing more.
  engine::Files::KeepNothingMore();
  ShowView(false, true);
}

void DeleteDataPanel::CloseGame() {
  // Quit at once: leaving the usual way would save the game again.
  engine::Application::Quit();
}

}  // namespace game
