#pragma once
// What the statistics, the review and practice read from the answer
// history. Each reads only what its screen shows, through the indexes the
// store made, so a history of years opens as fast as a new one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Database.h"

namespace game {

// First tries at the questions of one topic: how many, how many right.
struct TopicAccuracy {
  std::string topic;
  int played = 0;
  int right = 0;
  float share() const { return played > 0 ? static_cast<float>(right) / static_cast<float>(played) : 0.0f; }
};

// One wrong option pressed for one question, and how often.
struct Confusion {
  int32_t question = 0;
  std::string topic;
  std::string answer;   // the right one
  std::string pressed;  // the one taken for it
  int times = 0;
  int64_t last = 0;
};

struct Statistics {
  int gamesPlayed = 0;  // ended with at least one question finished; practice aside
  int bestScore = 0;    // of the normal game
  int64_t attempts = 0;
  std::vector<TopicAccuracy> topics;  // by name
  std::vector<int> lastScores;        // the normal game's last games, oldest first
  int longestDailyStreak = 0;         // consecutive local days with a daily round
  int dailyPlayed = 0;
  std::vector<Confusion> confusions;  // most often first
};

// A question's first try: what the schedule is made of.
struct FirstTry {
  int32_t question = 0;
  int64_t at = 0;
  bool right = false;
};

// What was pressed wrong for one question of a game, in order.
struct MissedQuestion {
  int32_t question = 0;
  std::string answer;
  std::vector<std::string> pressed;
  bool failed = false;  // all three tries wrong
};

class HistoryQueries {
 public:
  static constexpr int kLastGames = 30;

  // Everything the statistics screen shows; empty on a closed history.
  static Statistics Read(engine::DbConnection* db, int confusions);
  static std::vector<TopicAccuracy> Topics(engine::DbConnection* db);
  static std::vector<Confusion> Confusions(engine::DbConnection* db, int limit);
  // Every first try at a question, in order of time; every pair of a
  // question and a wrong option pressed for it, with when it last was.
  static std::vector<FirstTry> FirstTries(engine::DbConnection* db);
  static std::vector<Confusion> AllConfusions(engine::DbConnection* db);
  // The questions of game `game` with a wrong press, in the order played.
  static std::vector<MissedQuestion> MissedInGame(engine::DbConnection* db, int64_t game);

  // The longest run of consecutive days among `days` (any order, repeats).
  static int LongestRun(std::vector<int64_t> days);

  // The whole history as CSV for a spreadsheet: one line an attempt, a
  // header first. False with `error` when it could not be read.
  static bool ExportCsv(engine::DbConnection* db, std::string& out, std::string& error);
  // One CSV field: quoted when it must be, and a text a spreadsheet would
  // take for a formula kept as text.
  static std::string CsvField(const std::string& text);
};

}  // namespace game
