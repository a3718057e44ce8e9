// Leitner boxes: a miss comes back at once, rights in a row push a question
// out to weeks; the practice plan matches the bank by id.
#include <gtest/gtest.h>

#include "game/history/Schedule.h"

using game::Schedule;

namespace {
constexpr int64_t kDay = Schedule::kDayMs;
constexpr int64_t kT0 = 1'800'000'000'000;
}  // namespace

TEST(Schedule, BoxesFollowTheFirstTries) {
  struct Case {
    const char* name;
    std::vector<bool> tries;  // a day apart, oldest first
    int box;                  // -1: not in the schedule
    int64_t dueAfterLast;
  };
  const std::vector<Case> cases = {
      {"never missed", {true, true}, -1, 0},
      {"missed once", {false}, 1, 0},
      {"missed, then right", {false, true}, 2, 1 * kDay},
      {"right twice after the miss", {false, true, true}, 3, 3 * kDay},
      {"right four times", {false, true, true, true, true}, 5, 21 * kDay},
      {"stays in the last box", {false, true, true, true, true, true, true}, 5, 21 * kDay},
      {"a miss sends it back to the first box", {false, true, true, true, false}, 1, 0},
      {"right before the first miss counts for nothing", {true, true, true, false, true}, 2, 1 * kDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Schedule::Event> events;
    for (size_t i = 0; i < c.tries.size(); ++i) events.push_back({7, kT0 + static_cast<int64_t>(i) * kDay, c.tries[i]});
    // Order of arrival does not matter: the time does.
    std::reverse(events.begin(), events.end());
    auto entries = Schedule::Build(events);
    if (c.box < 0) {
      EXPECT_TRUE(entries.empty());
      continue;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].box, c.box);
    const int64_t last = kT0 + static_cast<int64_t>(c.tries.size() - 1) * kDay;
    EXPECT_EQ(entries[0].last, last);
    EXPECT_EQ(entries[0].due, last + c.dueAfterLast);
  }
}

TEST(Schedule, DueComesLowestBoxFirstThenLongestWaiting) {
  std::vector<Schedule::Entry> entries = {
      {1, 2, kT0, kT0 + kDay},      // box 2, due a day later
      {2, 1, kT0 + 5, kT0 + 5},     // box 1
      {3, 1, kT0, kT0},             // box 1, waiting longer
      {4, 3, kT0, kT0 + 3 * kDay},  // not due yet
  };
  auto due = Schedule::Due(entries, kT0 + 2 * kDay);
  ASSERT_EQ(due.size(), 3u);
  EXPECT_EQ(due[0].question, 3);
  EXPECT_EQ(due[1].question, 2);
  EXPECT_EQ(due[2].question, 1);
  EXPECT_EQ(Schedule::NextDue(entries, kT0 + 2 * kDay), kT0 + 3 * kDay);
  EXPECT_EQ(Schedule::NextDue(entries, kT0 + 4 * kDay), std::nullopt);
}
