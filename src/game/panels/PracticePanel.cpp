/*
 * Offers practice and passes the chosen questions on to a practice round. Opening computes a fresh
 * plan, and that plan drives the message, the start button and the topic buttons until the next
 * opening; a language change redraws from the same plan. Both ways of starting meet in Play(),
 * which closes this panel and the statistics before the round begins.
 */
#include "game/panels/PracticePanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/WallClock.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/StatisticsPanel.h"
#include "game/play/PracticeRound.h"
#include "game/state/ShippedBank.h"
#include "game/state/Topics.h"

namespace game {

using engine::Tr;
using engine::TrN;

bool PracticePanel::isOpen() const { return panel && panel->activeSelf(); }

void PracticePanel::Open() {
  m_plan =
      Practice::Plan(history ? history->store().db() : nullptr, ShippedBank::Questions(), engine::WallClock::NowMs());
  Show(panel, true);
  Fill();
}

void PracticePanel::Close() { Show(panel, false); }

void PracticePanel::OnLanguageChanged() {
  if (isOpen()) Fill();
}

void PracticePanel::Fill() {
  const bool due = !m_plan.questions.empty();
  Show(start ? start->gameObject() : nullptr, due);
  std::string text;
  if (due) {
    text = engine::Fill(
        TrN("{0} question you missed is waiting for you.", "{0} questions you missed are waiting for you.", m_plan.due),
        {std::to_string(m_plan.due)});
    if (m_plan.due > Practice::kRoundSize)
      text += "\n" + engine::Fill(Tr("A round plays {0} of them."), {std::to_string(Practice::kRoundSize)});
  } else if (m_plan.nextDue) {
    const int64_t now = engine::WallClock::NowMs();
    // Counts calendar days rather than spans of 24 hours: at 23:00, a question due at 01:00 gives
    // 1 and reads as tomorrow. Zero or less reads as later today.
    const int64_t days = engine::WallClock::LocalDay(*m_plan.nextDue) - engine::WallClock::LocalDay(now);
    text = Tr("Nothing to practise right now.") + "\n" +
           (days <= 0   ? Tr("The next question comes back later today.")
            : days == 1 ? Tr("The next question comes back tomorrow.")
                        : engine::Fill(TrN("The next question comes back in {0} day.",
                                           "The next question comes back in {0} days.", static_cast<long>(days)),
                                       {std::to_string(days)}));
  } else {
    text = Tr("Nothing to practise yet: the questions you miss come back here.");
  }
  SetText(message, text);

  const auto& weak = m_plan.weakTopics;
  Show(topicsTitle ? topicsTitle->gameObject() : nullptr, !due && !weak.empty());
  for (size_t i = 0; i < topicButtons.size(); ++i) {
    engine::Button* b = topicButtons[i];
    // Topics are offered only when nothing is due. Buttons beyond the last weak topic are hidden,
    // and topics beyond the last button are not shown.
    const bool used = !due && i < weak.size();
    Show(b ? b->gameObject() : nullptr, used);
    if (!used || !b) continue;
    engine::GameObject* label = b->gameObject()->Find("Label");
    // The share is a fraction, rounded to a whole percent: 0.426 shows as 43 %.
    SetText(label ? label->GetComponent<engine::Text>() : nullptr,
            Topics::Shown(weak[i].topic) + "  -  " +
                std::to_string(static_cast<int>(std::lround(weak[i].share() * 100))) + " %");
  }
}

void PracticePanel::Play(Bank questions) {
  // An empty bank or a missing round leaves the panel open, since nothing has been closed yet.
  if (questions.empty() || !round) return;
  Close();
  if (statistics) statistics->Close();
  round->Begin(std::move(questions));
}

// Play() takes its bank by value, so the plan keeps its own questions.
void PracticePanel::StartDue() { Play(m_plan.questions); }

void PracticePanel::StartTopic(size_t index) {
  // The index is a position in the plan's weak topics, the same order in which Fill() labels the
  // buttons.
  if (index >= m_plan.weakTopics.size()) return;
  Play(Practice::TopicRound(history ? history->store().db() : nullptr, ShippedBank::Questions(),
                            m_plan.weakTopics[index].topic));
}

}  // namespace game
