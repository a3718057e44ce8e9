#include "game/panels/StartMenu.h"

#include <string>

#include "engine/I18n.h"
#include "game/Ui.h"
#include "game/panels/StartPanel.h"
#include "game/play/GameKeeper.h"
#include "game/play/GameManager.h"
#include "game/state/Player.h"

namespace game {

using engine::Fill;
using engine::Tr;
using engine::TrN;

namespace {
std::string Count(std::string_view one, std::string_view many, long n) {
  return Fill(TrN(one, many, n), {std::to_string(n)});
}
}  // namespace

std::string StartMenu::GameSummary() {
  return Fill(Tr("Question {0} - {1} - {2}"),
              {std::to_string(Player::numContestadas + 1), Count("{0} point", "{0} points", Player::total),
               Count("{0} life", "{0} lives", Player::numVid)});
}

std::string StartMenu::ChoiceSummary() {
  return Fill(Tr("{0} - {1}"), {Topics::Name(Player::topics),
                                Count("{0} question", "{0} questions", static_cast<long>(QuestionsLeft()))});
}

void StartMenu::OnEnable() { Refresh(); }

void StartMenu::Start() { Refresh(); }

void StartMenu::Refresh() {
  const bool kept = GameKeeper::GameInProgress();
  SetText(playLabel, kept ? Tr("CONTINUE") : Tr("PLAY"));
  Show(newGameButton, kept);
  if (summary) {
    const std::string notice = keeper && !kept ? keeper->notice() : std::string();
    summary->text = !notice.empty() ? notice : kept ? GameSummary() : ChoiceSummary();
    summary->color = notice.empty() ? summaryColor : noticeColor;
  }
}

void StartMenu::Play() {
  if (startPanel) startPanel->StartGame();
  if (gameManager) gameManager->Begin();
}

void StartMenu::NewGame() {
  if (!GameKeeper::GameInProgress()) {
    ConfirmNewGame();
    return;
  }
  SetText(confirmText, Fill(Tr("Your game at {0} will be lost."), {GameSummary()}));
  Show(confirmPanel, true);
}

void StartMenu::ConfirmNewGame() {
  Show(confirmPanel, false);
  if (keeper) keeper->NewGame(Player::topics);
  if (startPanel) startPanel->StartGame();
}

void StartMenu::KeepGame() { Show(confirmPanel, false); }

}  // namespace game
