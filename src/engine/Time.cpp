/*
 * Turns calendar dates into a day count and back, and into text and back. Adding days and checking
 * a parsed date both go through the count, so the two conversions must stay exact inverses.
 * Today's date is made from the wall clock's local day by the same route.
 */
#include "engine/Time.h"

#include <charconv>
#include <cstdio>

#include "engine/WallClock.h"

namespace engine {

// Howard Hinnant's days_from_civil and civil_from_days (proleptic Gregorian).
int64_t LocalDate::DaysSinceEpoch() const {
  // Years run from March here, so a leap day comes last and January counts with the year before.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t m = month;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 gives era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

LocalDate LocalDate::FromDaysSinceEpoch(int64_t z) {
  z += 719468;
  // Division truncates towards zero, so a negative count is shifted first to land in the era
  // below.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::string LocalDate::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // from_chars accepts a minus sign, so "-123-01-01" has to be stopped here.
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  auto number = [&](size_t at, size_t n, int& out) {
    auto r = std::from_chars(text.data() + at, text.data() + at + n, out);
    return r.ec == std::errc() && r.ptr == text.data() + at + n;
  };
  LocalDate d;
  if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day)) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  // A day the month does not have comes back as another day.
  if (FromDaysSinceEpoch(d.DaysSinceEpoch()) != d) return std::nullopt;
  return d;
}

LocalDate Time::today() { return LocalDate::FromDaysSinceEpoch(WallClock::LocalDay(WallClock::NowMs())); }

}  // namespace engine
