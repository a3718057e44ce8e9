#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the calendar where the player is.
struct LocalDate {
  int year = 1970, month = 1, day = 1;
  friend auto operator<=>(const LocalDate&, const LocalDate&) = default;
  // Days since 1970-01-01 (negative before it).
  int64_t DaysSinceEpoch() const;
  static LocalDate FromDaysSinceEpoch(int64_t days);
  LocalDate Plus(int64_t days) const { return FromDaysSinceEpoch(DaysSinceEpoch() + days); }
  // "2027-01-02".
  std::string Text() const;
  // "YYYY-MM-DD" naming a real day; nullopt otherwise.
  static std::optional<LocalDate> Parse(std::string_view text);
};

// The game's clock. Only the frame driver advances it; components read it.
class Time {
 public:
  static float time() { return static_cast<float>(s_time); }
  static double timeAsDouble() { return s_time; }
  static float deltaTime() { return s_delta; }
  static uint64_t frameCount() { return s_frame; }

  // Today's date where the player is: the local day of the calendar
  // (WallClock), which tests and scripts fix.
  static LocalDate today();

  // Frame driver only.
  static void Advance(float dt) {
    s_delta = dt;
    s_time += dt;
    ++s_frame;
  }
  static void Reset() {
    s_time = 0;
    s_delta = 0;
    s_frame = 0;
  }

 private:
  static inline double s_time = 0;
  static inline float s_delta = 0;
  static inline uint64_t s_frame = 0;
};

}  // namespace engine
