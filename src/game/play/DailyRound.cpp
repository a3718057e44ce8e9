/*
 * Runs one dated round in place of the normal game. Press shows the stored result or calls Begin,
 * which saves the day as played, sets the normal game aside and starts the drawn questions.
 * QuestionFinished adds a mark for each question, End closes the record and shows the card, and
 * CardClosed brings the normal game back. They share m_record, which is saved after each change,
 * and m_running, which makes these callbacks do nothing outside a round.
 */
#include "game/play/DailyRound.h"

#include <algorithm>

#include "engine/I18n.h"
#include "engine/Log.h"
#include "game/Ui.h"
#include "game/history/AnswerHistory.h"
#include "game/panels/DailyCard.h"
#include "game/panels/StartPanel.h"
#include "game/state/ShippedBank.h"

namespace game {

using engine::Fill;
using engine::Tr;
using engine::TrN;

namespace {
constexpr engine::LocalDate kFirstDay{2026, 1, 1};

// SplitMix64: a generator defined to the bit, so every machine and every
// standard library draws the same day.
struct SplitMix {
  uint64_t state;
  uint64_t Next() {
    // The state moves by a fixed step and only the mixed copy is returned. Unsigned overflow
    // wraps, which the generator relies on.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

std::string Days(int32_t n) { return Fill(TrN("{0} day", "{0} days", n), {std::to_string(n)}); }
}  // namespace

std::vector<std::shared_ptr<Question>> DailyRound::Pick(const std::vector<std::shared_ptr<Question>>& bank,
                                                        engine::LocalDate day, size_t count) {
  std::vector<std::shared_ptr<Question>> byId;
  for (const auto& q : bank)
    if (q) byId.push_back(q);
  // Sorting the copy leaves the bank alone and makes the draw independent of its order.
  std::stable_sort(byId.begin(), byId.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
  // The date read as digits: 5 March 2026 gives 20260305.
  SplitMix rng{static_cast<uint64_t>(day.year) * 10000 + static_cast<uint64_t>(day.month) * 100 +
               static_cast<uint64_t>(day.day)};
  // The first `count` places of a shuffle, one after another.
  const size_t n = std::min(count, byId.size());
  for (size_t i = 0; i < n; ++i) {
    // j runs from i to the last place, so a drawn question can't come again. With 30 questions and
    // i at 2, the remainder is 0 to 27 and j is 2 to 29.
    const size_t j = i + static_cast<size_t>(rng.Next() % (byId.size() - i));
    std::swap(byId[i], byId[j]);
  }
  byId.resize(n);
  return byId;
}

int32_t DailyRound::Number(engine::LocalDate day) {
  // Days before the first one give zero or a negative number.
  return static_cast<int32_t>(day.DaysSinceEpoch() - kFirstDay.DaysSinceEpoch() + 1);
}

std::string DailyRound::ShareText(const DailyResult& r, int32_t streak) {
  std::string squares;
  for (int32_t i = 0; i < r.questions; ++i) {
    // Marks may be fewer than questions when a round was cut short; the rest show as white. Three
    // questions with marks "RF" give green, red, white.
    const char m = static_cast<size_t>(i) < r.marks.size() ? r.marks[static_cast<size_t>(i)] : ' ';
    squares += m == 'R' ? "🟩" : m == 'L' ? "🟨" : m == 'F' ? "🟥" : "⬜";
  }
  std::string text = Fill(Tr("Picture Quiz - daily ten #{0}"), {std::to_string(r.number)}) + "\n" + squares + "\n" +
                     Fill(Tr("{0} of {1} points"), {std::to_string(r.score), std::to_string(r.questions * 10)});
  if (streak > 1) text += " - " + Fill(Tr("streak: {0}"), {Days(streak)});
  return text;
}

void DailyRound::Start() { m_record = DailyRecord::Load(); }

void DailyRound::OnDestroy() {
  if (Current() == this) SetCurrent(nullptr);
}

bool DailyRound::Available() const { return !ShippedBank::Questions().empty(); }

bool DailyRound::PlayedToday() const { return m_record.PlayedOn(engine::Time::today()); }

std::string DailyRound::Status() const {
  const engine::LocalDate today = engine::Time::today();
  const int32_t streak = m_record.StreakOn(today);
  if (PlayedToday() && m_record.last)
    return Fill(Tr("Played today: {0} - streak: {1}"),
                {Fill(TrN("{0} point", "{0} points", m_record.last->score), {std::to_string(m_record.last->score)}),
                 Days(streak)});
  // A streak of zero is not shown; the last line is used instead.
  if (streak > 0) return Fill(Tr("Day {0} - streak: {1}"), {std::to_string(Number(today)), Days(streak)});
  return Fill(Tr("Day {0} - ten questions, the same for everyone"), {std::to_string(Number(today))});
}

void DailyRound::Press() {
  if (PlayedToday()) {
    ShowCard(false);
    return;
  }
  Begin(engine::Time::today());
}

void DailyRound::Begin(engine::LocalDate day) {
  auto questions = Pick(ShippedBank::Questions(), day);
  // Leaves before the record is touched, so an empty bank does not use up the day.
  if (questions.empty()) return;
  // Counted as played from now: leaving, or a lost process, is no second try.
  m_record.Start(day, Number(day), static_cast<int32_t>(questions.size()));
  m_record.Save();
  engine::Log::Info("📅 Daily ten #" + std::to_string(Number(day)) + " of " + day.Text() + " begins.");
  // Has to come before Player's questions and topics are replaced below, so that CardClosed can
  // put the normal game back.
  m_normalGame.Take(gameManager);
  Player::questionList = std::move(questions);
  Player::topics.clear();
  m_running = true;
  // Set before the game starts, so code that asks for the current other round during the start
  // already finds this one.
  SetCurrent(this);
  if (startPanel) startPanel->StartGame();
  if (gameManager) gameManager->NewGame();
}

void DailyRound::QuestionFinished(int points, bool failed) {
  if (!m_running || !m_record.last) return;
  DailyResult& r = *m_record.last;
  // A failure counts first, whatever the points. Otherwise 10 or more is Right and less, such as
  // 7, is Later.
  r.marks += static_cast<char>(failed ? DailyMark::Failed : points >= 10 ? DailyMark::Right : DailyMark::Later);
  // Copied from the running total, not added up, so the record can't drift from the score in play.
  r.score = Player::total;
  m_record.Save();
}

void DailyRound::End() {
  if (!m_running || !m_record.last) return;
  m_record.last->done = true;
  m_record.Save();
  if (history) history->GameEnded(Player::numVid <= 0 ? "over" : "finished", Player::total, Player::numContestadas);
  Player::panelFinish = true;  // no question after the last
  engine::Log::Info("📅 Daily ten #" + std::to_string(m_record.last->number) + ": " +
                    std::to_string(m_record.last->score) + " points, " + m_record.last->marks + ".");
  ShowCard(true);
}

void DailyRound::Leave() {
  // Each finished question was written: the round stands as it is.
  if (!m_running) return;
  m_record.Save();
  if (history) history->GameEnded("left", Player::total, Player::numContestadas);
}

engine::Msg DailyRound::LeaveText() const {
  return engine::TrMsg("Leaving ends today's ten: it counts as played, with the points you have now.");
}

engine::Msg DailyRound::Name() const { return engine::TrMsg("DAILY TEN"); }

const char* DailyRound::HistoryMode() const { return AnswerHistory::kDaily; }

void DailyRound::ShowCard(bool afterRound) {
  m_returnOnClose = afterRound;
  // The streak is counted on the record's own date, so a round that ends after midnight still
  // shows that day's streak.
  if (card && m_record.last) card->Show(*m_record.last, m_record.StreakOn(m_record.last->date), m_record.best);
}

void DailyRound::CardClosed() {
  // A card opened from the start screen closes with nothing to put back. Clearing the flags below
  // keeps a second close from restoring twice.
  if (!m_returnOnClose || !m_running) return;
  m_returnOnClose = false;
  m_running = false;
  // Player is the normal game's again from here, so the round steps down before the game is put
  // back and the start screen shown.
  SetCurrent(nullptr);
  m_normalGame.PutBack(gameManager);
  if (gameManager) gameManager->PanelStart();
  Show(exitButton, false);
}

}  // namespace game
