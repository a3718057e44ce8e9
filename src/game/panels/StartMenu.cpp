/*
 * Keeps the start screen's buttons and texts in step with the saved game, the chosen topics and
 * the daily round. Refresh works everything out anew, and runs when the screen is enabled, starts,
 * changes language or sees a new day. Play goes straight to the game, while a choice of topics
 * passes through Choose, which waits for a confirmation if a game is in progress. Both Choose and
 * ConfirmNewGame end in StartNewGame.
 */
#include "game/panels/StartMenu.h"

#include <string>

#include "engine/I18n.h"
#include "game/Ui.h"
#include "game/panels/StartPanel.h"
#include "game/panels/TopicPanel.h"
#include "game/play/DailyRound.h"
#include "game/play/GameKeeper.h"
#include "game/play/GameManager.h"
#include "game/state/Player.h"

namespace game {

using engine::Fill;
using engine::Tr;
using engine::TrN;

std::string StartMenu::GameSummary() {
  const std::string points = std::to_string(Player::total), lives = std::to_string(Player::numVid);
  // The counter plus one is the question now up: 17 gives "Question 18". Points and lives are
  // filled in separately because each needs its own plural form.
  return Fill(Tr("Question {0} - {1} - {2}"), {std::to_string(Player::numContestadas + 1),
                                               Fill(TrN("{0} point", "{0} points", Player::total), {points}),
                                               Fill(TrN("{0} life", "{0} lives", Player::numVid), {lives})});
}

std::string StartMenu::ChoiceSummary() {
  const long n = static_cast<long>(QuestionsLeft());
  return Fill(Tr("{0} - {1}"),
              {Topics::Name(Player::topics), Fill(TrN("{0} question", "{0} questions", n), {std::to_string(n)})});
}

void StartMenu::OnEnable() { Refresh(); }

void StartMenu::Start() { Refresh(); }

void StartMenu::OnLanguageChanged() { Refresh(); }

void StartMenu::Update() {
  // Looks at the date once in 60 frames; Refresh stores the new day, so a change of date triggers
  // it once.
  if (engine::Time::frameCount() % 60 == 0 && engine::Time::today() != m_shownDay) Refresh();
}

void StartMenu::Refresh() {
  const bool kept = GameKeeper::GameInProgress();
  SetText(playLabel, kept ? engine::TrMsg("CONTINUE") : engine::TrMsg("PLAY"));
  // New game and topics share one condition, so exactly one of them is on offer.
  Show(newGameButton, kept);
  Show(topicsButton, !kept);
  m_shownDay = engine::Time::today();
  const bool daylies = daily && daily->Available();
  Show(dailyButton, daylies);
  Show(dailyStatus ? dailyStatus->gameObject() : nullptr, daylies);
  if (daylies) {
    SetText(dailyLabel, daily->PlayedToday() ? engine::TrMsg("TODAY'S RESULT") : engine::TrMsg("DAILY TEN"));
    SetText(dailyStatus, daily->Status());
  }
  if (summary) {
    // The keeper's notice is asked for only when no game is in progress. If it has text, it takes
    // the place of the topic summary and brings its own color.
    const std::string notice = keeper && !kept ? keeper->notice() : std::string();
    summary->text = !notice.empty() ? notice : kept ? GameSummary() : ChoiceSummary();
    summary->color = notice.empty() ? summaryColor : noticeColor;
  }
}

void StartMenu::Play() {
  if (startPanel) startPanel->StartGame();
  if (gameManager) gameManager->Begin();
}

void StartMenu::ChooseTopics() {
  if (topicPanel) topicPanel->Open();
}

void StartMenu::Choose(const TopicSet& topics) {
  if (!GameKeeper::GameInProgress()) {
    StartNewGame(topics);
    return;
  }
  // The choice waits here for ConfirmNewGame. KeepGame leaves it in place, which does no harm
  // because the next question overwrites it.
  m_pending = topics;
  SetText(confirmText, Fill(Tr("Your saved game will be lost: {0}."), {GameSummary()}));
  Show(confirmPanel, true);
}

void StartMenu::ConfirmNewGame() {
  Show(confirmPanel, false);
  StartNewGame(m_pending);
}

void StartMenu::StartNewGame(const TopicSet& topics) {
  // The keeper sets up the new game before the start panel hands over to play.
  if (keeper) keeper->NewGame(topics);
  if (startPanel) startPanel->StartGame();
}

void StartMenu::KeepGame() { Show(confirmPanel, false); }

}  // namespace game
