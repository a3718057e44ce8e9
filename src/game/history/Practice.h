#pragma once
// What a practice round plays: the questions the schedule says are due,
// matched to the bank by shipped id (those it no longer has are left out),
// or, when none is due, the topics the player gets right least often.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Database.h"
#include "game/history/HistoryQueries.h"
#include "game/history/Schedule.h"
#include "game/state/Question.h"

namespace game {

using Bank = std::vector<std::shared_ptr<Question>>;

struct PracticePlan {
  Bank questions;                         // the round, at most kRoundSize
  int due = 0;                            // due now, in the bank
  int leftOut = 0;                        // due, but no longer in the bank
  std::optional<int64_t> nextDue;         // when nothing is due: when something will be
  std::vector<TopicAccuracy> weakTopics;  // when nothing is due: the least accurate, worst first
};

class Practice {
 public:
  static constexpr int kRoundSize = 10;
  static constexpr int kWeakTopics = 3;

  // The schedule of every question the history holds a miss for (a
  // question picked for another one counts as missed then too).
  static std::vector<Schedule::Entry> Entries(engine::DbConnection* db, const Bank& bank);
  static PracticePlan Plan(engine::DbConnection* db, const Bank& bank, int64_t now);
  // A round of one topic: its questions missed last first, then those
  // never tried, then the rest; shuffled within each.
  static Bank TopicRound(engine::DbConnection* db, const Bank& bank, const std::string& topic);

  // The question whose right answer the player pressed for `question`:
  // the same kind of question first (same text), then the same topic.
  static std::optional<int32_t> Partner(const Bank& bank, int32_t question, const std::string& pressed);
};

}  // namespace game
