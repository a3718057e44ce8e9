#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Time.h"

namespace game {

// How a question of a daily round went, as its mark shows it.
enum class DailyMark : char { Right = 'R', Later = 'L', Failed = 'F' };

// The daily round of one day, as far as it went.
struct DailyResult {
  engine::LocalDate date;
  int32_t number = 0;     // the day's number, the same for every player
  int32_t questions = 0;  // in the round (ten unless the bank is smaller)
  int32_t score = 0;
  std::string marks;  // one DailyMark a finished question
  bool done = false;  // every question played or the lives gone; a round left half-way is not
};

// "daily.json" in the data folder: the last day played, the streak of days
// in a row, and that day's result. A round counts as played from its
// first moment, so leaving or a lost process does not give a second try.
struct DailyRecord {
  static constexpr const char* kFile = "daily.json";
  static constexpr uint64_t kMaxBytes = 64 << 10;

  int32_t streak = 0;  // days in a row up to the last one played
  int32_t best = 0;
  std::optional<DailyResult> last;

  // Today's round was played: started today, or on a later day (a clock
  // put back does not give another try).
  bool PlayedOn(engine::LocalDate today) const;
  // The streak as it stands today: none once a day was missed.
  int32_t StreakOn(engine::LocalDate today) const;
  // A round started on `day`: it becomes the last one and the streak grows
  // when the last was the day before.
  void Start(engine::LocalDate day, int32_t number, int32_t questions);

  std::string ToText() const;
  static bool Parse(const std::string& text, DailyRecord& out, std::string& error);
  // The file's record; empty when there is none, and when it is damaged
  // (set aside, with a warning).
  static DailyRecord Load();
  bool Save() const;
};

}  // namespace game
