#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Time.h"

namespace engine {

namespace {
constexpr int64_t kDayMs = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Civil date from days since 1970-01-01 (proleptic Gregorian), and back.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
}  // namespace

int64_t WallClock::NowMs() {
  if (s_fixed) return s_base + static_cast<int64_t>(std::llround((Time::timeAsDouble() - s_gameTimeAtFix) * 1000.0));
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int WallClock::LocalOffsetMinutes(int64_t ms) {
  if (s_fixed) return s_offset;
  std::time_t t = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

int64_t WallClock::LocalDay(int64_t ms) { return FloorDiv(ms + LocalOffsetMinutes(ms) * int64_t{60000}, kDayMs); }

std::string WallClock::DayToDate(int64_t day) {
  int y, m, d;
  CivilFromDays(day, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

bool WallClock::DateToDay(const std::string& date, int64_t& day) {
  int y, m, d;
  char tail;
  if (std::sscanf(date.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) != 3) return false;
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  const int64_t z = DaysFromCivil(y, m, d);
  int y2, m2, d2;
  CivilFromDays(z, y2, m2, d2);
  if (y2 != y || m2 != m || d2 != d) return false;  // 2027-02-30
  day = z;
  return true;
}

std::string WallClock::LocalDate(int64_t ms) { return DayToDate(LocalDay(ms)); }

std::string WallClock::LocalDateTime(int64_t ms) {
  const int64_t local = ms + LocalOffsetMinutes(ms) * int64_t{60000};
  const int64_t minutes = FloorDiv(local, 60000) - FloorDiv(local, kDayMs) * 1440;
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d", static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return LocalDate(ms) + buf;
}

void WallClock::Fix(int64_t ms, int offsetMinutes) {
  s_fixed = true;
  s_base = ms;
  s_gameTimeAtFix = Time::timeAsDouble();
  s_offset = offsetMinutes;
}

void WallClock::Shift(int64_t ms) {
  if (!s_fixed) Fix(NowMs(), LocalOffsetMinutes(NowMs()));
  s_base += ms;
}

void WallClock::Unfix() { s_fixed = false; }

}  // namespace engine
