#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Database.h"

namespace game {

// One press of an option.
struct AttemptRecord {
  int64_t at = 0;        // ms since 1970, UTC
  int32_t question = 0;  // the shipped id
  int32_t bankVersion = 0;
  std::string language;  // of the texts shown
  std::string topic;
  std::string answer;   // the right option's text
  std::string pressed;  // the pressed option's text
  bool correct = false;
  int attempt = 1;  // 1 to 3
  int points = 0;   // won by this press
};

// How a game came to its end.
struct GameEndRecord {
  int64_t at = 0;
  std::string outcome;  // "over", "finished", "left", "ended"
  int score = 0;
  int questions = 0;  // finished
  int livesUsed = 0;  // questions failed
};

// The answer history's file, "history.sqlite3" in the data folder: one row
// an attempt, one a game. Never stops the game: a file it cannot use is set
// aside and a new one begun, a write that fails loses its row, and the
// player hears once when that was for lack of room.
class HistoryStore {
 public:
  static constexpr const char* kFile = "history.sqlite3";
  static constexpr int kSchemaVersion = 2;
  static constexpr int kBusyTimeoutMs = 500;
  // Less free room than this on the disk, and a history that cannot be
  // opened counts as the disk being full.
  static constexpr uint64_t kRoomNeeded = 256 * 1024;

  enum class State { Closed, ReadWrite, ReadOnly };

  HistoryStore();
  ~HistoryStore();

  // Opens (or creates, or sets aside and begins again) the file at `path`.
  // Read-only when another copy of the game holds the data folder, when the
  // folder cannot be written, or when a newer game wrote the file.
  void Open(const std::string& path);
  // Only to read (an export while the game may be running): nothing is
  // created, set aside or written.
  bool OpenToRead(const std::string& path);
  void Close();
  State state() const { return m_state; }
  bool writable() const { return m_state == State::ReadWrite; }
  // What queries read; null while closed.
  engine::DbConnection* db() const { return m_db.get(); }
  const std::string& path() const { return m_path; }

  // A new row for a game of `mode` ("normal", "daily", "practice"), its
  // start `at`; 0 when it was not written.
  int64_t StartGame(const std::string& mode, int64_t at, int32_t bankVersion, const std::string& language);
  bool RecordAttempt(int64_t game, const AttemptRecord& a);
  // Written durably: a kill or a power cut right after leaves it there.
  bool EndGame(int64_t game, const GameEndRecord& e);
  // The latest game of `mode` that has not ended.
  std::optional<int64_t> OpenGame(const std::string& mode);
  // Every game of `mode` not ended but `keep`, ended now as "left" with
  // what its attempts add up to, at its last attempt (a failed question a
  // life used, unless the mode's rounds cost none).
  void CloseOpenGames(const std::string& mode, int64_t keep = 0, bool costsLives = true);
  // Every row gone (the player asked).
  bool Reset();

  // True once after a row was lost for lack of room on the disk: the
  // player is told once, not at every press.
  bool TakeFullNotice();
  // Grows when the rows written before are gone (the file was set aside
  // and begun again, or reset): game rows of an earlier one do not exist.
  int generation() const { return m_generation; }

  // Step n takes the file from schema n - 1 to n (tests make older files).
  static const std::vector<std::string>& Migrations();

  // Tests: the file may grow to at most `pages` pages (a full disk).
  void LimitPagesForTest(int pages);

 private:
  bool OpenFile(bool readOnly);
  bool Migrate(int from);
  // No table in the file yet.
  bool Empty();
  bool Prepare();
  void SetAsideAndBegin(const std::string& why);
  // Handles a failed write: true when it is worth trying once more (the
  // file was set aside and a new one begun).
  bool Failed(engine::DbStatus status, const std::string& what);
  // BEGIN, `body`, COMMIT (or ROLLBACK): Ok when committed.
  engine::DbStatus InTransaction(const std::function<engine::DbStatus()>& body, bool durable);

  std::string m_path;
  State m_state = State::Closed;
  std::unique_ptr<engine::DbConnection> m_db;
  std::unique_ptr<engine::DbStatement> m_insertGame, m_insertAttempt, m_endGame;
  bool m_fullNotice = false;  // to tell the player
  bool m_fullSaid = false;    // said in the log already
  bool m_failSaid = false;
  int m_generation = 0;
};

}  // namespace game
