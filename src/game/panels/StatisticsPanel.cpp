/*
 * Shows the answer history as figures, bars, a line chart and a list of mix-ups. Refresh reads the
 * history once into m_shown, and the three Fill methods draw from that copy, so they must run
 * after it. The rows, points and segments are made elsewhere and limit how much is shown; those
 * left over are hidden. Opening, a language change while open and a confirmed reset all go through
 * Refresh.
 */
#include "game/panels/StatisticsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/state/ShippedBank.h"
#include "game/state/Topics.h"

namespace game {

using engine::Fill;
using engine::Tr;
using engine::TrN;

namespace {
constexpr int kConfusionsShown = 3;
// More read than shown: the same mix-up kept in two languages is one.
constexpr int kConfusionsRead = 4 * kConfusionsShown;
}  // namespace

bool StatisticsPanel::isOpen() const { return panel && panel->activeSelf(); }

void StatisticsPanel::Open() {
  Show(panel, true);
  // A confirmation left showing from before must not greet the player on opening.
  Show(resetConfirm, false);
  Refresh();
}

void StatisticsPanel::Close() {
  Show(resetConfirm, false);
  Show(panel, false);
}

void StatisticsPanel::OnLanguageChanged() {
  if (isOpen()) Refresh();
}

// Takes a share from 0 to 1 and judges it unrounded: 0.496 is in the low band although its label
// reads "50 %". Exactly 50 is in the middle band and exactly 70 in the high one.
engine::Color StatisticsPanel::ColorFor(float share) const {
  const float p = share * 100;
  return p < 50 ? lowColor : p < 70 ? midColor : highColor;
}

std::string StatisticsPanel::ConfusionText(const Confusion& c) {
  // A single time has its own sentence with "once", so the plural forms below start from other
  // counts.
  if (c.times == 1) return Fill(Tr("You answered {0} for {1} once"), {c.pressed, c.answer});
  const std::string times = std::to_string(c.times);
  return Fill(TrN("You answered {0} for {1} {2} time", "You answered {0} for {1} {2} times", c.times),
              {c.pressed, c.answer, times});
}

std::vector<Confusion> StatisticsPanel::InLanguage(std::vector<Confusion> kept) {
  std::vector<Confusion> out;
  for (Confusion& c : kept) {
    c.answer = ShippedBank::OptionInLanguage(c.question, c.answer);
    c.pressed = ShippedBank::OptionInLanguage(c.question, c.pressed);
    // Two records are the same mix-up if the question and the translated wrong answer match. That
    // is why the translation comes first: before it, the two languages would differ.
    auto same = std::find_if(out.begin(), out.end(),
                             [&](const Confusion& o) { return o.question == c.question && o.pressed == c.pressed; });
    if (same == out.end()) {
      out.push_back(std::move(c));
      continue;
    }
    same->times += c.times;
    same->last = std::max(same->last, c.last);
  }
  // Merging changes the counts, so the order is made again: 2 and 1 times joined into 3 now come
  // before another with 2. Equal counts put the latest first. The cut to the top few must follow
  // the sort, or a merged entry could be lost.
  std::stable_sort(out.begin(), out.end(), [](const Confusion& a, const Confusion& b) {
    return a.times != b.times ? a.times > b.times : a.last > b.last;
  });
  if (out.size() > static_cast<size_t>(kConfusionsShown)) out.resize(kConfusionsShown);
  return out;
}

void StatisticsPanel::Refresh() {
  m_shown = history ? history->ReadStatistics(kConfusionsRead) : Statistics{};
  m_shown.confusions = InLanguage(std::move(m_shown.confusions));
  const bool any = m_shown.attempts > 0;
  Show(content, any);
  Show(emptyText ? emptyText->gameObject() : nullptr, !any);
  // Reset is offered only if there is something to erase and the store can be written.
  if (resetButton) resetButton->interactable = any && history && history->store().writable();

  SetText(gamesPlayed, std::to_string(m_shown.gamesPlayed));
  SetText(bestScore, std::to_string(m_shown.bestScore));
  SetText(streak, std::to_string(m_shown.longestDailyStreak));
  FillBars();
  FillChart();
  FillConfusions();
}

void StatisticsPanel::FillBars() {
  // The topics played most, as many as there are rows.
  std::vector<TopicAccuracy> topics = m_shown.topics;
  // Sorts a copy, which leaves the order in m_shown as it was read.
  std::stable_sort(topics.begin(), topics.end(),
                   [](const TopicAccuracy& a, const TopicAccuracy& b) { return a.played > b.played; });
  for (size_t i = 0; i < bars.size(); ++i) {
    Bar& bar = bars[i];
    const bool used = i < topics.size();
    Show(bar.row, used);
    if (!used) continue;
    const TopicAccuracy& t = topics[i];
    SetText(bar.topic, Topics::Shown(t.topic));
    if (bar.fill) {
      // A sliver still shows its rounded ends: never narrower than its height.
      engine::RectTransform& r = bar.fill->rectTransform();
      const engine::RectTransform* track = r.gameObject()->parent() ? &r.gameObject()->parent()->rect() : nullptr;
      const engine::Vector2 full = track ? track->size() : engine::Vector2{0, 0};
      // On a track 400 wide and 20 high, a share of 0.03 would be 12 wide and is raised to 20. A
      // topic with no right answers gets no bar at all.
      r.sizeDelta.x = t.right > 0 ? std::max(full.y, full.x * t.share()) : 0;
      bar.fill->color = ColorFor(t.share());
    }
    SetText(bar.percent, std::to_string(static_cast<int>(std::lround(t.share() * 100))) + " %");
  }
}

void StatisticsPanel::FillChart() {
  const std::vector<int>& scores = m_shown.lastScores;
  // Takes the end of the list, as many scores as there are point images.
  const size_t n = std::min(scores.size(), points.size());
  if (n == 0)
    SetText(gamesTitle, TrMsg("Your last games"));
  else if (n == 1)
    SetText(gamesTitle, TrMsg("Score of your last game"));
  else
    SetText(gamesTitle, Fill(TrN("Score of your last {0} game", "Scores of your last {0} games", static_cast<long>(n)),
                             {std::to_string(n)}));
  Show(noGames ? noGames->gameObject() : nullptr, n == 0);
  // The highest score sets the scale. It counts as at least 1, because scores that are all 0 would
  // otherwise divide by zero.
  const int top = n == 0 ? 0 : std::max(1, *std::max_element(scores.end() - static_cast<long>(n), scores.end()));
  SetText(chartTop, n == 0 ? std::string() : std::to_string(top));
  const engine::Vector2 size = chart ? chart->rect().size() : engine::Vector2{0, 0};
  std::vector<engine::Vector2> at;
  for (size_t i = 0; i < n; ++i) {
    const int score = scores[scores.size() - n + i];
    // Spreads the points from edge to edge; a lone point goes in the middle, since n - 1 would be
    // 0. Scores 10, 40 and 20 in a box of 300 by 100 land at (0, 25), (150, 100) and (300, 50).
    const float x = n == 1 ? size.x / 2 : size.x * static_cast<float>(i) / static_cast<float>(n - 1);
    at.push_back({x, size.y * static_cast<float>(score) / static_cast<float>(top)});
  }
  for (size_t i = 0; i < points.size(); ++i) {
    Show(points[i]->gameObject(), i < n);
    if (i < n) points[i]->rectTransform().anchoredPosition = at[i];
  }
  for (size_t i = 0; i < segments.size(); ++i) {
    // n points need n - 1 segments, which also keeps at[i + 1] in range.
    const bool used = i + 1 < n;
    Show(segments[i]->gameObject(), used);
    if (!used) continue;
    const engine::Vector2 a = at[i], b = at[i + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    engine::RectTransform& r = segments[i]->rectTransform();
    // A segment is an image placed at the midpoint, stretched to the distance and turned to the
    // slope in degrees. From (0, 0) to (30, 40) that is a centre of (15, 20), a length of 50 and
    // about 53 degrees. Its thickness stays as set.
    r.anchoredPosition = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    r.sizeDelta = {std::sqrt(dx * dx + dy * dy), r.sizeDelta.y};
    r.localRotation = std::atan2(dy, dx) * 180.0f / 3.14159265f;
  }
}

void StatisticsPanel::FillConfusions() {
  Show(noConfusions ? noConfusions->gameObject() : nullptr, m_shown.confusions.empty());
  for (size_t i = 0; i < confusions.size(); ++i) {
    const bool used = i < m_shown.confusions.size();
    Show(confusions[i] ? confusions[i]->gameObject() : nullptr, used);
    if (used) SetText(confusions[i], ConfusionText(m_shown.confusions[i]));
  }
}

void StatisticsPanel::AskReset() { Show(resetConfirm, true); }

void StatisticsPanel::KeepStatistics() { Show(resetConfirm, false); }

void StatisticsPanel::ConfirmReset() {
  Show(resetConfirm, false);
  if (history) history->Reset();
  // Reads the history again, so the panel shows what the reset left rather than the old copy.
  Refresh();
}

}  // namespace game
