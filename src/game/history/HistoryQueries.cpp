/*
 * Turns rows of the answer history into plain structs and CSV text, and only ever reads. The
 * caller lends an open connection for each call, and nothing is kept between calls. Topic accuracy
 * and confusions come from summary tables that triggers fill as attempts are inserted, while first
 * tries, missed questions and the export read the attempts themselves. With a null connection the
 * lists come back empty, and only the export reports an error.
 */
#include "game/history/HistoryQueries.h"

#include <algorithm>
#include <map>

#include "engine/WallClock.h"

namespace game {

using engine::DbStatus;

namespace {
// The status is dropped here, so callers judge success by the pointer alone.
std::unique_ptr<engine::DbStatement> Query(engine::DbConnection* db, const char* sql) {
  if (!db) return nullptr;
  DbStatus s;
  return db->Prepare(sql, s);
}
}  // namespace

std::vector<TopicAccuracy> HistoryQueries::Topics(engine::DbConnection* db) {
  std::vector<TopicAccuracy> out;
  auto q = Query(db, "SELECT topic, played, first_right FROM topic_stats ORDER BY topic");
  // Any status but Row ends the loop, so a read that breaks off midway returns the rows gathered
  // so far.
  while (q && q->Step() == DbStatus::Row)
    out.push_back({q->Text(0), static_cast<int>(q->Int(1)), static_cast<int>(q->Int(2))});
  return out;
}

std::vector<Confusion> HistoryQueries::Confusions(engine::DbConnection* db, int limit) {
  std::vector<Confusion> out;
  auto q = Query(db,
                 "SELECT question, topic, answer, pressed, times, last FROM confusions"
                 " ORDER BY times DESC, last DESC LIMIT ?1");
  if (!q) return out;
  // SQLite takes a negative limit as no limit, and 0 gives no rows.
  q->Bind(1, int64_t{limit});
  while (q->Step() == DbStatus::Row)
    out.push_back(
        {static_cast<int32_t>(q->Int(0)), q->Text(1), q->Text(2), q->Text(3), static_cast<int>(q->Int(4)), q->Int(5)});
  return out;
}

Statistics HistoryQueries::Read(engine::DbConnection* db, int confusions) {
  Statistics st;
  if (!db) return st;
  // An aggregate without GROUP BY gives one row even when no game matches. MAX sees NULL for the
  // other modes, so COALESCE supplies 0 when no normal game was played.
  if (auto q = Query(db,
                     "SELECT COUNT(*), COALESCE(MAX(CASE WHEN mode = 'normal' THEN score END), 0),"
                     " SUM(mode = 'daily') FROM games"
                     " WHERE ended_at IS NOT NULL AND questions > 0 AND mode != 'practice'");
      q && q->Step() == DbStatus::Row) {
    st.gamesPlayed = static_cast<int>(q->Int(0));
    st.bestScore = static_cast<int>(q->Int(1));
    st.dailyPlayed = static_cast<int>(q->Int(2));
  }
  if (auto q = Query(db, "SELECT COUNT(*) FROM attempts"); q && q->Step() == DbStatus::Row) st.attempts = q->Int(0);
  st.topics = Topics(db);
  if (auto q = Query(db,
                     "SELECT score FROM games WHERE mode = 'normal' AND ended_at IS NOT NULL AND questions > 0"
                     " ORDER BY ended_at DESC, id DESC LIMIT ?1")) {
    q->Bind(1, int64_t{kLastGames});
    while (q->Step() == DbStatus::Row) st.lastScores.push_back(static_cast<int>(q->Int(0)));
    // The query takes the newest 30, newest first, so they are turned round to run oldest first.
    std::reverse(st.lastScores.begin(), st.lastScores.end());
  }
  // A daily round belongs to the day it began.
  std::vector<int64_t> days;
  // The questions column stays 0 until a game is ended, so a daily round still being played does
  // not count yet.
  if (auto q = Query(db, "SELECT started_at FROM games WHERE mode = 'daily' AND questions > 0"))
    while (q->Step() == DbStatus::Row) days.push_back(engine::WallClock::LocalDay(q->Int(0)));
  st.longestDailyStreak = LongestRun(std::move(days));
  st.confusions = Confusions(db, confusions);
  return st;
}

int HistoryQueries::LongestRun(std::vector<int64_t> days) {
  std::sort(days.begin(), days.end());
  // Repeats must go, or the second of two equal days would restart the run: 3, 4, 4, 5 would give
  // 2 instead of 3.
  days.erase(std::unique(days.begin(), days.end()), days.end());
  int best = 0, run = 0;
  for (size_t i = 0; i < days.size(); ++i) {
    // Days 3, 4, 5, 9 give runs of 1, 2, 3, 1, so the best is 3; an empty list gives 0.
    run = (i > 0 && days[i] == days[i - 1] + 1) ? run + 1 : 1;
    best = std::max(best, run);
  }
  return best;
}

std::vector<FirstTry> HistoryQueries::FirstTries(engine::DbConnection* db) {
  std::vector<FirstTry> out;
  // The time order matters to Practice::TopicRound, which lets a later row for the same question
  // overwrite the earlier one.
  auto q = Query(db, "SELECT question, at, correct FROM attempts WHERE attempt = 1 ORDER BY at, id");
  while (q && q->Step() == DbStatus::Row) out.push_back({static_cast<int32_t>(q->Int(0)), q->Int(1), q->Int(2) != 0});
  return out;
}

std::vector<Confusion> HistoryQueries::AllConfusions(engine::DbConnection* db) {
  std::vector<Confusion> out;
  auto q = Query(db, "SELECT question, topic, answer, pressed, times, last FROM confusions");
  while (q && q->Step() == DbStatus::Row)
    out.push_back(
        {static_cast<int32_t>(q->Int(0)), q->Text(1), q->Text(2), q->Text(3), static_cast<int>(q->Int(4)), q->Int(5)});
  return out;
}

std::vector<MissedQuestion> HistoryQueries::MissedInGame(engine::DbConnection* db, int64_t game) {
  std::vector<MissedQuestion> out;
  auto q =
      Query(db, "SELECT question, answer, pressed, attempt FROM attempts WHERE game = ?1 AND correct = 0 ORDER BY id");
  if (!q) return out;
  q->Bind(1, game);
  // Holds positions in out rather than pointers, because push_back may move the elements.
  std::map<int32_t, size_t> at;
  while (q->Step() == DbStatus::Row) {
    const auto id = static_cast<int32_t>(q->Int(0));
    // A new id gets the position its entry is about to take; a known id keeps its old one. Rows
    // for questions 7, 9, 7 give positions 0, 1, 0.
    auto [it, added] = at.emplace(id, out.size());
    if (added) out.push_back({id, q->Text(1), {}, false});
    MissedQuestion& m = out[it->second];
    m.pressed.push_back(q->Text(2));
    if (q->Int(3) >= 3) m.failed = true;
  }
  return out;
}

std::string HistoryQueries::CsvField(const std::string& text) {
  std::string t = text;
  // A cell that begins like a formula would be run by the spreadsheet.
  if (!t.empty() && (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' || t[0] == '\r'))
    t.insert(t.begin(), '\'');
  if (t.find_first_of(",\"\r\n") == std::string::npos) return t;
  std::string q = "\"";
  for (char c : t) {
    // A quote inside a quoted field is doubled: a "b" becomes "a ""b""".
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

bool HistoryQueries::ExportCsv(engine::DbConnection* db, std::string& out, std::string& error) {
  // The column order must match the header line and the indexes read below. The LEFT JOIN keeps an
  // attempt whose game row is absent, with an empty mode.
  auto q = Query(db,
                 "SELECT a.at, a.game, COALESCE(g.mode, ''), a.question, a.bank_version, a.language, a.topic,"
                 " a.answer, a.pressed, a.correct, a.attempt, a.points FROM attempts a LEFT JOIN games g"
                 " ON g.id = a.game ORDER BY a.id");
  if (!q) {
    error = db ? db->LastError() : "no answer history";
    return false;
  }
  // The mark a spreadsheet reads as UTF-8 (accented names stay whole).
  out = "\xEF\xBB\xBF";
  out += "when,game,mode,question,bank_version,language,topic,right_answer,pressed,correct,attempt,points\r\n";
  DbStatus s;
  while ((s = q->Step()) == DbStatus::Row) {
    const int64_t ms = q->Int(0);
    char seconds[8];
    // The remainder is negative for times before 1970, so 60 is added: -5000 ms gives -5, then 55.
    std::snprintf(seconds, sizeof seconds, ":%02d", static_cast<int>(((ms / 1000) % 60 + 60) % 60));
    out += engine::WallClock::LocalDateTime(ms) + seconds;
    out += ',' + std::to_string(q->Int(1));
    out += ',' + CsvField(q->Text(2));
    out += ',' + std::to_string(q->Int(3));
    out += ',' + std::to_string(q->Int(4));
    for (int c : {5, 6, 7, 8}) out += ',' + CsvField(q->Text(c));
    out += q->Int(9) != 0 ? ",yes" : ",no";
    out += ',' + std::to_string(q->Int(10));
    out += ',' + std::to_string(q->Int(11)) + "\r\n";
  }
  // Only Done means that every row was read; on failure out still holds the header and the rows
  // before it.
  if (s != DbStatus::Done) {
    error = db->LastError();
    return false;
  }
  return true;
}

}  // namespace game
