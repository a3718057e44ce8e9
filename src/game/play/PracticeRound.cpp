/*
 * Plays a given list through the ordinary game controller. Begin sets the normal game aside,
 * installs the list and becomes the current round; the controller then reports each finished
 * question and calls End when none is left. End only shows the tally, and the round stays current
 * until CardClosed restores the normal game.
 */
#include "game/play/PracticeRound.h"

#include "engine/I18n.h"
#include "engine/Log.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/ResultPanel.h"
#include "game/panels/StartPanel.h"

namespace game {

using engine::Fill;
using engine::TrN;

void PracticeRound::OnDestroy() {
  // Keeps the shared current round from pointing at a destroyed object.
  if (Current() == this) SetCurrent(nullptr);
}

engine::Msg PracticeRound::Name() const { return engine::TrMsg("PRACTICE"); }

const char* PracticeRound::HistoryMode() const { return AnswerHistory::kPractice; }

void PracticeRound::Begin(std::vector<std::shared_ptr<Question>> questions) {
  // Refused while a round is current: a second Take would replace the normal game set aside with
  // the round's own state.
  if (questions.empty() || m_running || Current()) return;
  engine::Log::Info("🎯 Practice: " + std::to_string(questions.size()) +
                    (questions.size() == 1 ? " question." : " questions."));
  m_normalGame.Take(gameManager);
  Player::questionList = std::move(questions);
  Player::topics.clear();
  m_running = true;
  m_right = m_played = 0;
  // Must precede NewGame, which would otherwise record the normal game as left.
  SetCurrent(this);
  Show(card, false);
  if (startPanel) startPanel->StartGame();
  if (gameManager) gameManager->NewGame();
}

void PracticeRound::QuestionFinished(int points, bool failed) {
  if (!m_running) return;
  ++m_played;
  // Only full value counts as right first time; one miss already lowers the points by 3.
  if (!failed && points >= Player::IniValorPregunta) ++m_right;
}

void PracticeRound::End() {
  if (!m_running) return;
  if (history) history->GameEnded("finished", Player::total, Player::numContestadas);
  Player::panelFinish = true;  // no question after the last
  engine::Log::Info("🎯 Practice done: " + std::to_string(m_right) + " of " + std::to_string(m_played) +
                    " right at the first try.");
  SetText(cardText, Fill(TrN("{0} of {1} right at the first try", "{0} of {1} right at the first try", m_played),
                         {std::to_string(m_right), std::to_string(m_played)}));
  SetText(cardNext, m_right < m_played ? TrMsg("What you missed comes back in your next practice.")
                                       : TrMsg("All right: these come back later, less and less often."));
  Show(card, true);
}

void PracticeRound::Leave() {
  if (m_running && history) history->GameEnded("left", Player::total, Player::numContestadas);
}

engine::Msg PracticeRound::LeaveText() const {
  return engine::TrMsg("Leaving ends the practice. Your saved game stays as it was.");
}

void PracticeRound::CardClosed() {
  Show(card, false);
  if (!m_running) return;
  m_running = false;
  // Cleared before PutBack, whose redraw would otherwise show the practice name and total.
  SetCurrent(nullptr);
  m_normalGame.PutBack(gameManager);
  // A round as long as a checkpoint opened its result too: not the normal
  // game's, it goes with the round.
  if (gameManager && gameManager->m_ResultPanel) gameManager->m_ResultPanel->SetInactive();
  if (gameManager) gameManager->PanelStart();
  Show(exitButton, false);
}

}  // namespace game
