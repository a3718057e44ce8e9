/*
 * Shows the result of a daily round and copies it as text to share. Show keeps the result and both
 * streaks in members, so that Render can write the texts again when the language changes and Copy
 * can build its text later. Copy also puts up a short notice, which Update takes down.
 */
#include "game/panels/DailyCard.h"

#include "engine/Clipboard.h"
#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/Ui.h"
#include "game/play/DailyRound.h"

namespace game {

using engine::Fill;
using engine::Tr;
using engine::TrN;

void DailyCard::Show(const DailyResult& result, int32_t streak, int32_t best) {
  m_result = result;
  m_streak = streak;
  m_best = best;
  Render();
  // A notice left from an earlier showing must not greet the player.
  game::Show(copiedText ? copiedText->gameObject() : nullptr, false);
  gameObject()->SetActive(true);
}

void DailyCard::OnLanguageChanged() {
  // A hidden card can wait: Show renders it before it appears.
  if (gameObject()->activeSelf()) Render();
}

void DailyCard::Render() {
  const DailyResult& result = m_result;
  const int32_t streak = m_streak, best = m_best;
  SetText(dayText, Fill(Tr("Day {0}"), {std::to_string(result.number)}));
  // Each question is worth ten points, so ten questions give a total of 100.
  SetText(scoreText,
          Fill(Tr("{0} of {1} points"), {std::to_string(result.score), std::to_string(result.questions * 10)}));
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) continue;
    marks[i]->gameObject()->SetActive(static_cast<int32_t>(i) < result.questions);
    // A question past the end of the marks reads as a blank and takes the unplayed colour.
    const char m = i < result.marks.size() ? result.marks[i] : ' ';
    marks[i]->color = m == 'R' ? right : m == 'L' ? later : m == 'F' ? failed : unplayed;
  }
  SetText(streakText,
          Fill(Tr("Streak: {0} - best: {1}"), {Fill(TrN("{0} day", "{0} days", streak), {std::to_string(streak)}),
                                               Fill(TrN("{0} day", "{0} days", best), {std::to_string(best)})}));
  SetText(noteText,
          result.done ? Tr("A new ten tomorrow.") : Tr("Left half-way: it counts as played. A new ten tomorrow."));
}

void DailyCard::Copy() {
  const bool ok = engine::Clipboard::SetText(DailyRound::ShareText(m_result, m_streak));
  SetText(copiedText, ok ? Tr("Copied: paste it anywhere.") : Tr("The result could not be copied."));
  game::Show(copiedText ? copiedText->gameObject() : nullptr, true);
  // In seconds; copying again restarts the three seconds.
  m_copiedUntil = engine::Time::timeAsDouble() + 3;
}

void DailyCard::Close() {
  gameObject()->SetActive(false);
  // Called last, so whatever the callback shows is not hidden by this close.
  if (closed) closed();
}

void DailyCard::Update() {
  // A negative time means no notice is waiting to be hidden.
  if (m_copiedUntil >= 0 && engine::Time::timeAsDouble() >= m_copiedUntil) {
    m_copiedUntil = -1;
    game::Show(copiedText ? copiedText->gameObject() : nullptr, false);
  }
}

}  // namespace game
