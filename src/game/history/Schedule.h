#pragma once
// When a question the player missed comes back: Leitner boxes.
//
// A question enters box 1 when it is missed, and goes back to box 1 every
// time it is missed again; each first try right moves it one box up. A box
// is due its interval after the question's last try: box 1 at once, then 1,
// 3, 7 and 21 days. So a miss comes back in the next practice, and a
// question right several times in a row comes back rarely.
//
// Why Leitner and not FSRS: what the game knows of a try is right or wrong
// (and at which attempt), not the four grades FSRS's memory model is
// fitted on, and a player practises a few minutes now and then rather than
// daily reviews; five boxes need no fitted weights, behave the same for
// every player, and can be told in one sentence.
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class Schedule {
 public:
  static constexpr int kBoxes = 5;
  static constexpr int64_t kDayMs = 86400000;

  // A question's first try (or a miss it takes part in: picked for another
  // question, it is as little known as that one).
  struct Event {
    int32_t question = 0;
    int64_t at = 0;
    bool right = false;
  };
  struct Entry {
    int32_t question = 0;
    int box = 1;
    int64_t last = 0;  // the last try's time
    int64_t due = 0;
  };

  static int64_t IntervalMs(int box);
  // Replays the events (any order) into boxes; a question only ever
  // answered right has none.
  static std::vector<Entry> Build(std::vector<Event> events);
  // The entries due at `now`, most urgent first: the lowest box, then the
  // longest overdue.
  static std::vector<Entry> Due(const std::vector<Entry>& entries, int64_t now);
  // When the next entry not due at `now` falls due.
  static std::optional<int64_t> NextDue(const std::vector<Entry>& entries, int64_t now);
};

}  // namespace game
