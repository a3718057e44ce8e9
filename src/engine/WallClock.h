#pragma once
// The calendar: when something happened, for what the game keeps across
// days (the answer history, a round of the day). The game's own clock stays
// the only one that paces play. Tests and scripts fix the calendar; fixed,
// it moves on with the game's clock, so two presses a second apart of game
// time are a second apart here too.
#include <cstdint>
#include <string>

namespace engine {

class WallClock {
 public:
  // Milliseconds since 1970-01-01 00:00 UTC.
  static int64_t NowMs();
  // Minutes east of UTC of the local time at `ms`.
  static int LocalOffsetMinutes(int64_t ms);
  // The local calendar day of `ms`, counted in days since 1970-01-01.
  static int64_t LocalDay(int64_t ms);
  // "2027-01-02", "2027-01-02 09:05".
  static std::string LocalDate(int64_t ms);
  static std::string LocalDateTime(int64_t ms);
  // Days since 1970-01-01 as a date, and back (false on no such date).
  static std::string DayToDate(int64_t day);
  static bool DateToDay(const std::string& date, int64_t& day);

  // Tests and scripts: the calendar stands at `ms`, `offsetMinutes` east of
  // UTC, and moves on with the game's clock from now on.
  static void Fix(int64_t ms, int offsetMinutes = 0);
  // A fixed calendar moves by `ms` at once (a script's days passing).
  static void Shift(int64_t ms);
  static void Unfix();
  static bool fixed() { return s_fixed; }

 private:
  static inline bool s_fixed = false;
  static inline int64_t s_base = 0;
  static inline double s_gameTimeAtFix = 0;
  static inline int s_offset = 0;
};

}  // namespace engine
