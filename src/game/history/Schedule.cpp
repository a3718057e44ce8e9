/*
 * Turns a history of tries into one entry per missed question, then answers what is due and when
 * the next one will be. Build makes the entries; Due and NextDue read them and split on the same
 * test, so an entry due exactly at now counts as due. No clock is read here: the caller passes the
 * time, in milliseconds.
 */
#include "game/history/Schedule.h"

#include <algorithm>
#include <map>

namespace game {

int64_t Schedule::IntervalMs(int box) {
  // The clamp keeps a box outside 1 to 5 within the table.
  static constexpr int64_t kDays[kBoxes] = {0, 1, 3, 7, 21};
  return kDays[std::clamp(box, 1, kBoxes) - 1] * kDayMs;
}

std::vector<Schedule::Entry> Schedule::Build(std::vector<Event> events) {
  // Stable, so tries with the same time keep the order they came in, which decides the final box.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  std::map<int32_t, Entry> boxes;
  for (const Event& e : events) {
    auto it = boxes.find(e.question);
    if (it == boxes.end()) {
      // Right before it was ever missed: nothing to practise yet.
      if (e.right) continue;
      it = boxes.emplace(e.question, Entry{e.question, 1, e.at, e.at}).first;
    }
    Entry& entry = it->second;
    // Missed on day 0, right on days 1 and 3: boxes 1, 2, 3, so it is due on day 6.
    entry.box = e.right ? std::min(entry.box + 1, kBoxes) : 1;
    entry.last = e.at;
    entry.due = e.at + IntervalMs(entry.box);
  }
  std::vector<Entry> out;
  out.reserve(boxes.size());
  for (auto& [id, entry] : boxes) out.push_back(entry);
  return out;
}

std::vector<Schedule::Entry> Schedule::Due(const std::vector<Entry>& entries, int64_t now) {
  std::vector<Entry> due;
  for (const Entry& e : entries)
    if (e.due <= now) due.push_back(e);
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    if (a.box != b.box) return a.box < b.box;
    return a.due < b.due;
  });
  return due;
}

std::optional<int64_t> Schedule::NextDue(const std::vector<Entry>& entries, int64_t now) {
  std::optional<int64_t> next;
  for (const Entry& e : entries)
    if (e.due > now && (!next || e.due < *next)) next = e.due;
  return next;
}

}  // namespace game
