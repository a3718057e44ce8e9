/*
 * Keeps the daily round's record: which day was last played, how long the streak is, and its JSON
 * file. Load reads the file and has Parse check it, Start replaces the last result and works out
 * the new streak, and Save writes what ToText produces. Start changes memory only, so the record
 * must be saved afterwards to last.
 */
#include "game/state/DailyRecord.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/JsonUtil.h"
#include "engine/Log.h"
#include "game/state/JsonFields.h"

namespace game {

namespace {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace

bool DailyRecord::PlayedOn(engine::LocalDate today) const { return last && last->date >= today; }

int32_t DailyRecord::StreakOn(engine::LocalDate today) const {
  if (!last) return 0;
  // Yesterday still counts because today's round may yet be played. With a streak of 4 last played
  // on the 10th, the 10th and 11th give 4 and the 12th gives 0; the stored value does not change.
  return last->date >= today.Plus(-1) ? streak : 0;
}

void DailyRecord::Start(engine::LocalDate day, int32_t number, int32_t questions) {
  // Must run before `last` is replaced. After a streak of 4 ending on the 9th, starting on the
  // 10th gives 5 and on the 12th gives 1. The same day again would also give 1, so ask PlayedOn
  // first.
  streak = last && last->date == day.Plus(-1) ? streak + 1 : 1;
  best = std::max(best, streak);
  last = DailyResult{day, number, questions, 0, "", false};
}

std::string DailyRecord::ToText() const {
  OrderedJson j;
  j["streak"] = streak;
  j["best"] = best;
  if (last) {
    j["last"] = {{"date", last->date.Text()}, {"number", last->number}, {"questions", last->questions},
                 {"score", last->score},      {"marks", last->marks},   {"done", last->done}};
  } else {
    j["last"] = nullptr;
  }
  return j.dump(2) + "\n";
}

bool DailyRecord::Parse(const std::string& text, DailyRecord& out, std::string& error) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  if (!engine::IsValidUtf8(text)) {
    error = "the text is not valid UTF-8";
    return false;
  }
  // With exceptions off, bad syntax comes back as a discarded value.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  DailyRecord r;
  if (!JsonInt(j, "streak", 0, kMax, r.streak, error) || !JsonInt(j, "best", 0, kMax, r.best, error)) return false;
  auto last = j.find("last");
  // A missing or null "last" is valid: no round has been played yet.
  if (last != j.end() && !last->is_null()) {
    if (!last->is_object()) {
      error = "\"last\" is not an object";
      return false;
    }
    DailyResult d;
    auto date = last->find("date");
    std::optional<engine::LocalDate> day;
    if (date == last->end() || !date->is_string() || !(day = engine::LocalDate::Parse(date->get<std::string>()))) {
      error = "\"date\" is not a day (YYYY-MM-DD)";
      return false;
    }
    d.date = *day;
    auto marks = last->find("marks");
    auto done = last->find("done");
    if (!JsonInt(*last, "number", -kMax, kMax, d.number, error) ||
        !JsonInt(*last, "questions", 0, 100, d.questions, error) || !JsonInt(*last, "score", 0, kMax, d.score, error))
      return false;
    if (marks == last->end() || !marks->is_string() || done == last->end() || !done->is_boolean()) {
      error = "\"marks\" or \"done\" is missing";
      return false;
    }
    d.marks = marks->get<std::string>();
    d.done = done->get<bool>();
    // At most one mark a question: with 3 questions "RLF" passes and "RLFR" fails.
    if (d.marks.size() > static_cast<size_t>(d.questions) || d.marks.find_first_not_of("RLF") != std::string::npos) {
      error = "\"marks\" holds more marks than questions, or marks it does not know";
      return false;
    }
    r.last = d;
  }
  // Assigned last, so a failed parse leaves `out` as it was.
  out = r;
  return true;
}

DailyRecord DailyRecord::Load() {
  const std::string path = engine::Files::DataPath(kFile);
  DailyRecord r;
  if (!engine::Files::Exists(path)) return r;
  bool setAside = false;
  auto text = engine::Files::ReadDataFile(path, kMaxBytes, &setAside);
  std::string error = "it can't be read";
  // If the read already set the file aside, r is still empty and is returned without a second
  // attempt to move it.
  if (setAside || (text && Parse(*text, r, error))) return r;
  const std::string aside = engine::Files::SetAside(path);
  engine::Log::Warning("⚠️ daily.json is damaged (" + error + "), " +
                       (aside.empty() ? std::string("deleted") : "set aside as " + aside) +
                       ": the daily streak starts again.");
  return DailyRecord();
}

bool DailyRecord::Save() const {
  // False here means nothing was written.
  if (engine::Files::DataHeldByAnother()) return false;
  return engine::Files::WriteAll(engine::Files::DataPath(kFile), ToText());
}

}  // namespace game
