/*
 * Converts UTC milliseconds to local days, dates and times by adding the local offset before
 * dividing. The present comes from the system clock or, once fixed, from a stored base plus the
 * game time elapsed since the fix. That fixed state is static, so one Fix affects all callers
 * until Unfix.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/Time.h"

namespace engine {

namespace {
constexpr int64_t kDayMs = 86400000;

// Rounds down where plain division rounds toward zero, so times before 1970 land in the right day:
// -1 ms gives day -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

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

std::string WallClock::DayToDate(int64_t day) { return engine::LocalDate::FromDaysSinceEpoch(day).Text(); }

bool WallClock::DateToDay(const std::string& date, int64_t& day) {
  const auto d = engine::LocalDate::Parse(date);
  if (!d) return false;  // 2027-02-30, 2027-1-2
  day = d->DaysSinceEpoch();
  return true;
}

std::string WallClock::LocalDate(int64_t ms) { return DayToDate(LocalDay(ms)); }

std::string WallClock::LocalDateTime(int64_t ms) {
  const int64_t local = ms + LocalOffsetMinutes(ms) * int64_t{60000};
  // Minutes since local midnight, 0 to 1439 even before 1970: local -60000 gives -1 + 1440 = 1439,
  // shown as 23:59.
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
  // A running calendar is first pinned at the present, since NowMs ignores s_base until fixed.
  if (!s_fixed) Fix(NowMs(), LocalOffsetMinutes(NowMs()));
  s_base += ms;
}

void WallClock::Unfix() { s_fixed = false; }

}  // namespace engine
