/*
 * Keeps games and their attempts in an SQLite file and recovers when that file cannot be used.
 * Opening checks the schema version, switches the journal, runs the missing migration steps and
 * prepares three insert and update statements, in that order. The state then decides what works:
 * the recording methods do nothing unless it is ReadWrite, while reading needs only a connection.
 * Write errors go through one handler, which may replace a damaged file with a new one, or else
 * warns without repeating itself. Replacing or resetting the file raises the generation, which
 * tells callers that their old game ids no longer count.
 */
#include "game/history/HistoryStore.h"

#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace game {

using engine::DbStatus;
using engine::Log;

// Each step takes the schema from the version before it to its own number;
// a step never takes away what an older game reads, so it can still read
// what a newer one wrote.
const std::vector<std::string>& HistoryStore::Migrations() {
  // Step n sits at position n - 1, where Migrate looks for it. A file already at version n does
  // not run step n again, so a schema change belongs in a new step at the end. Step 2 fills the
  // summary tables from existing attempts before it creates the triggers, so each old row is
  // counted once. After that the triggers do the adding: the same wrong option pressed twice for a
  // question makes one confusions row with times 1, then 2.
  static const std::vector<std::string> steps = {
      // 1: games and their attempts.
      "CREATE TABLE games("
      " id INTEGER PRIMARY KEY,"
      " started_at INTEGER NOT NULL,"
      " ended_at INTEGER,"
      " mode TEXT NOT NULL,"
      " outcome TEXT,"
      " score INTEGER NOT NULL DEFAULT 0,"
      " questions INTEGER NOT NULL DEFAULT 0,"
      " lives_used INTEGER NOT NULL DEFAULT 0,"
      " bank_version INTEGER NOT NULL,"
      " language TEXT NOT NULL);"
      "CREATE TABLE attempts("
      " id INTEGER PRIMARY KEY,"
      " at INTEGER NOT NULL,"
      " game INTEGER NOT NULL REFERENCES games(id),"
      " question INTEGER NOT NULL,"
      " bank_version INTEGER NOT NULL,"
      " language TEXT NOT NULL,"
      " topic TEXT NOT NULL,"
      " answer TEXT NOT NULL,"
      " pressed TEXT NOT NULL,"
      " correct INTEGER NOT NULL,"
      " attempt INTEGER NOT NULL,"
      " points INTEGER NOT NULL);"
      // The schedule reads a question's first tries in order; the review
      // one game's rows; the confusions the wrong presses by question.
      "CREATE INDEX attempts_first ON attempts(attempt, question, at);"
      "CREATE INDEX attempts_game ON attempts(game);"
      "CREATE INDEX attempts_wrong ON attempts(question, pressed) WHERE correct = 0;"
      "CREATE INDEX attempts_topic ON attempts(topic, correct) WHERE attempt = 1;"
      "CREATE INDEX games_mode ON games(mode, ended_at);",
      // 2: what the statistics add up, kept up to date with every press, so
      // the screen reads a few rows however long the history.
      "CREATE TABLE topic_stats("
      " topic TEXT PRIMARY KEY,"
      " played INTEGER NOT NULL,"
      " first_right INTEGER NOT NULL) WITHOUT ROWID;"
      "CREATE TABLE confusions("
      " question INTEGER NOT NULL,"
      " pressed TEXT NOT NULL,"
      " answer TEXT NOT NULL,"
      " topic TEXT NOT NULL,"
      " times INTEGER NOT NULL,"
      " last INTEGER NOT NULL,"
      " PRIMARY KEY(question, pressed)) WITHOUT ROWID;"
      "INSERT INTO topic_stats SELECT topic, COUNT(*), SUM(correct) FROM attempts WHERE attempt = 1 GROUP BY topic;"
      "INSERT INTO confusions SELECT question, pressed, MAX(answer), MAX(topic), COUNT(*), MAX(at) FROM attempts"
      " WHERE correct = 0 GROUP BY question, pressed;"
      "CREATE INDEX confusions_often ON confusions(times, last);"
      "CREATE TRIGGER attempts_topic_stats AFTER INSERT ON attempts WHEN NEW.attempt = 1 BEGIN"
      " INSERT INTO topic_stats VALUES(NEW.topic, 1, NEW.correct) ON CONFLICT(topic) DO UPDATE SET"
      " played = played + 1, first_right = first_right + NEW.correct; END;"
      "CREATE TRIGGER attempts_confusions AFTER INSERT ON attempts WHEN NEW.correct = 0 BEGIN"
      " INSERT INTO confusions VALUES(NEW.question, NEW.pressed, NEW.answer, NEW.topic, 1, NEW.at)"
      " ON CONFLICT(question, pressed) DO UPDATE SET times = times + 1, last = MAX(last, NEW.at); END;"
      "DROP INDEX attempts_topic;"
      "DROP INDEX attempts_wrong;",
  };
  return steps;
}

namespace {

std::string FileName(const std::string& path) {
  // For the log: "data/a.sqlite3" gives "a.sqlite3", and a path without a slash is returned whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

HistoryStore::HistoryStore() = default;
HistoryStore::~HistoryStore() { Close(); }

// The statements go before the connection they were prepared on. The path, the generation and the
// notice flags stay, since SetAsideAndBegin closes first and then opens the same path again.
// Calling it on a closed store changes nothing.
void HistoryStore::Close() {
  m_insertGame.reset();
  m_insertAttempt.reset();
  m_endGame.reset();
  m_db.reset();
  m_state = State::Closed;
}

// True means m_db and m_state are set, either for the file itself or for a new one begun in its
// place. In the second case the steps have already run, so Open then finds the current version,
// has nothing to migrate and merely prepares the statements again.
bool HistoryStore::OpenFile(bool readOnly) {
  Close();
  engine::IDatabaseBackend* backend = engine::Database::Backend();
  if (!backend) return false;
  DbStatus status;
  std::string error;
  engine::IDatabaseBackend::OpenOptions o;
  o.readOnly = readOnly;
  o.create = !readOnly;
  o.busyTimeoutMs = kBusyTimeoutMs;
  m_db = backend->Open(m_path, o, status, error);
  if (m_db) {
    m_state = readOnly ? State::ReadOnly : State::ReadWrite;
    return true;
  }
  // Only an opening for writing may move the file; a read-only one leaves it where it is.
  if (!readOnly && (status == DbStatus::Damaged || status == DbStatus::Busy)) {
    SetAsideAndBegin(error);
    return m_db != nullptr;
  }
  // With nothing recorded yet there is nothing to read, so this passes without a warning.
  if (readOnly && !engine::Files::Exists(m_path)) return false;
  // A disk with no room left fails the journal's first page as an I/O
  // error: that is the full disk the player hears of.
  const auto free = engine::Files::FreeBytes(engine::Files::DataDir());
  // With 100 KiB free, any error counts as a full disk, since that is below the 256 KiB of
  // kRoomNeeded. When the free space is unknown, only the status decides.
  const bool full = !readOnly && (status == DbStatus::Full || (free && *free < kRoomNeeded));
  Log::Warning("⚠️ The answer history " + m_path + " cannot be opened (" + (full ? "the disk is full" : error) +
               "); answers are not recorded.");
  if (full) m_fullNotice = m_fullSaid = true;
  return false;
}

// Ends either with a migrated, prepared and writable new file or with the store closed. Neither
// Migrate nor Prepare calls back here, so a new file that fails too cannot start a loop.
void HistoryStore::SetAsideAndBegin(const std::string& why) {
  Close();
  const std::string aside = engine::Database::SetAside(m_path);
  if (aside.empty()) {
    Log::Warning("⚠️ The answer history " + m_path + " cannot be used (" + why +
                 ") nor set aside; answers are not recorded.");
    return;
  }
  Log::Warning("⚠️ The answer history " + m_path + " cannot be used (" + why + "); set aside as " +
               FileName(aside) + ", a new one is begun.");
  DbStatus status;
  std::string error;
  engine::IDatabaseBackend::OpenOptions o;
  o.busyTimeoutMs = kBusyTimeoutMs;
  m_db = engine::Database::Backend()->Open(m_path, o, status, error);
  if (!m_db) {
    Log::Warning("⚠️ A new answer history cannot be begun (" + error + "); answers are not recorded.");
    return;
  }
  m_state = State::ReadWrite;
  // Row ids start over in the new file, so ids handed out earlier no longer name the same games.
  ++m_generation;
  // A new file is at version 0, so every step runs.
  if (!Migrate(0) || !Prepare()) Close();
}

// The schema is neither checked nor brought up to date. A file still at version 1 can be exported,
// since that needs only games and attempts, but it has no topic_stats or confusions to query.
bool HistoryStore::OpenToRead(const std::string& path) {
  m_path = path;
  Close();
  if (!engine::Database::Backend() || !engine::Files::Exists(path)) return false;
  DbStatus status;
  std::string error;
  engine::IDatabaseBackend::OpenOptions o;
  o.readOnly = true;
  o.create = false;
  o.busyTimeoutMs = kBusyTimeoutMs;
  m_db = engine::Database::Backend()->Open(path, o, status, error);
  if (!m_db) {
    Log::Warning("⚠️ The answer history " + path + " cannot be read (" + error + ").");
    return false;
  }
  m_state = State::ReadOnly;
  return true;
}

void HistoryStore::Open(const std::string& path) {
  m_path = path;
  // Each opening may warn afresh. A notice the player has not been given yet stays in
  // m_fullNotice.
  m_fullSaid = m_failSaid = false;
  // Another copy holds the folder, or nothing can be kept in it: what was
  // recorded may still be read, nothing is written.
  const bool readOnly = engine::Files::DataHeldByAnother() || !engine::Files::DataWritable();
  if (!OpenFile(readOnly)) return;
  // The journal switch, the migration and the prepared statements all serve writing. The
  // statements stay null here, which is why the recording methods test writable() before touching
  // them.
  if (readOnly) return;

  DbStatus st;
  auto version = m_db->Prepare("PRAGMA user_version", st);
  int current = 0;
  // SQLite may open a file without reading it, so one that is no database can first show itself
  // here.
  if (version) st = version->Step();
  if (st == DbStatus::Row) current = static_cast<int>(version->Int(0));
  // Released now because the branches below may close the connection it belongs to.
  version.reset();
  if (st != DbStatus::Row) {
    SetAsideAndBegin(m_db ? m_db->LastError() : engine::DbStatusWord(st));
    return;
  }
  // Each step stamps its version in the same transaction as its tables, so a file of ours still at
  // 0 has no tables at all.
  if (current == 0 && !Empty()) {
    // Some other program's database under our name: kept as it was.
    SetAsideAndBegin("it holds tables of another program");
    return;
  }
  if (current > kSchemaVersion) {
    Log::Warning("⚠️ The answer history " + m_path + " was written by a newer version of the game (schema " +
                 std::to_string(current) + "); it is read but not written.");
    // Closes the writable connection and opens the file again for reading, without preparing any
    // statement.
    OpenFile(true);
    return;
  }
  // The journal beside the file keeps every commit whole through a kill;
  // only a game's end waits for the disk.
  const DbStatus wal = m_db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  // Other failures are let through: the file then keeps its present journal mode and the opening
  // goes on.
  if (wal == DbStatus::Damaged || wal == DbStatus::Busy) {
    SetAsideAndBegin(m_db->LastError());
    return;
  }
  if (!Migrate(current)) {
    // On a full disk Migrate has already closed the store, so m_db is null and the file stays in
    // place for a later opening.
    if (m_db) SetAsideAndBegin(m_db->LastError());
    return;
  }
  // Closing here keeps the rule the writers rely on: once Open returns, ReadWrite means all three
  // statements exist.
  if (!Prepare()) Close();
}

// The schema table lists indexes and triggers as well as tables. A query that fails counts as not
// empty, which makes Open set the file aside.
bool HistoryStore::Empty() {
  DbStatus s;
  auto q = m_db->Prepare("SELECT COUNT(*) FROM sqlite_master", s);
  return q && q->Step() == DbStatus::Row && q->Int(0) == 0;
}

// Each step runs in its own transaction together with its version number, so an interruption
// leaves the file at a whole version and the next opening goes on from there. From 1, only
// steps[1] runs and stamps 2; from 2, the loop does not run.
bool HistoryStore::Migrate(int from) {
  const auto& steps = Migrations();
  // Raising kSchemaVersion stops the build here until the list of steps is looked at again;
  // without a matching step the index below would run past its end.
  static_assert(kSchemaVersion == 2);
  for (int v = from + 1; v <= kSchemaVersion; ++v) {
    // The version number is ours, never a text from outside.
    const std::string sql = "BEGIN IMMEDIATE;" + steps[static_cast<size_t>(v - 1)] +
                            "PRAGMA user_version=" + std::to_string(v) + ";COMMIT;";
    const DbStatus s = m_db->Exec(sql);
    if (s != DbStatus::Ok) {
      // Copied before the ROLLBACK, which can replace the connection's last error.
      const std::string error = m_db->LastError();
      m_db->Exec("ROLLBACK");
      // Lack of room says nothing against the file, so the store is closed rather than left for
      // Open to set the file aside.
      if (s == DbStatus::Full) {
        Log::Warning("⚠️ The answer history cannot be begun: the disk is full; answers are not recorded.");
        m_fullNotice = true;
        Close();
        return false;
      }
      Log::Info("Answer history step " + std::to_string(v) + " failed: " + error);
      return false;
    }
  }
  return true;
}

// The statements are reused for every write, so the ?n numbers must agree with the Bind calls in
// StartGame, RecordAttempt and EndGame. If one cannot be prepared the result is false, and the
// callers close the store.
bool HistoryStore::Prepare() {
  DbStatus s;
  m_insertGame = m_db->Prepare("INSERT INTO games(started_at, mode, bank_version, language) VALUES(?1, ?2, ?3, ?4)", s);
  m_insertAttempt = m_db->Prepare(
      "INSERT INTO attempts(at, game, question, bank_version, language, topic, answer, pressed, correct, attempt,"
      " points) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
      s);
  m_endGame = m_db->Prepare(
      "UPDATE games SET ended_at = ?2, outcome = ?3, score = ?4, questions = ?5, lives_used = ?6 WHERE id = ?1", s);
  return m_insertGame && m_insertAttempt && m_endGame;
}

bool HistoryStore::Failed(DbStatus status, const std::string& what) {
  // Read first, because setting the file aside closes the connection that holds the error.
  const std::string error = m_db ? m_db->LastError() : "";
  if (status == DbStatus::Damaged) {
    SetAsideAndBegin(error);
    // True only if the new file was opened, migrated and prepared.
    return writable();
  }
  if (status == DbStatus::Full) {
    // Said once a run, in the log and to the player.
    if (!m_fullSaid) {
      m_fullNotice = true;
      Log::Warning("⚠️ Not kept in the answer history: " + what + " (the disk is full).");
    }
    m_fullSaid = true;
    return false;
  }
  if (!m_failSaid)
    Log::Warning("⚠️ Not kept in the answer history: " + what + " (" + engine::DbStatusWord(status) + ": " + error +
                 ").");
  m_failSaid = true;
  return false;
}

int64_t HistoryStore::StartGame(const std::string& mode, int64_t at, int32_t bankVersion, const std::string& language) {
  // A second try happens only after Failed has begun a new file; m_insertGame is then that file's
  // own statement. The 0 returned otherwise cannot be mistaken for a row, as SQLite numbers these
  // from 1, and RecordAttempt and EndGame refuse it.
  for (int tries = 0; tries < 2 && writable(); ++tries) {
    m_insertGame->Reset();
    m_insertGame->Bind(1, at);
    m_insertGame->Bind(2, mode);
    m_insertGame->Bind(3, int64_t{bankVersion});
    m_insertGame->Bind(4, language);
    const DbStatus s = m_insertGame->Run();
    m_insertGame->Reset();
    if (s == DbStatus::Done) return m_db->LastInsertId();
    if (!Failed(s, "a game's start")) break;
  }
  return 0;
}

// The insert also fires the triggers, so the attempt and its summary rows are written together or
// not at all. A wrong first try adds 1 to the topic's played and counts as a confusion; a right
// one adds 1 to both played and first_right.
bool HistoryStore::RecordAttempt(int64_t game, const AttemptRecord& a) {
  if (!writable() || game <= 0) return false;
  m_insertAttempt->Reset();
  m_insertAttempt->Bind(1, a.at);
  m_insertAttempt->Bind(2, game);
  m_insertAttempt->Bind(3, int64_t{a.question});
  m_insertAttempt->Bind(4, int64_t{a.bankVersion});
  m_insertAttempt->Bind(5, a.language);
  m_insertAttempt->Bind(6, a.topic);
  m_insertAttempt->Bind(7, a.answer);
  m_insertAttempt->Bind(8, a.pressed);
  // Must be 1 or 0, because the topic trigger adds this value to first_right.
  m_insertAttempt->Bind(9, int64_t{a.correct ? 1 : 0});
  m_insertAttempt->Bind(10, int64_t{a.attempt});
  m_insertAttempt->Bind(11, int64_t{a.points});
  const DbStatus s = m_insertAttempt->Run();
  m_insertAttempt->Reset();
  if (s == DbStatus::Done) return true;
  // A history begun again has no row for this game: the press goes with it.
  Failed(s, "an answer");
  return false;
}

DbStatus HistoryStore::InTransaction(const std::function<DbStatus()>& body, bool durable) {
  // SQLite does not change this setting inside a transaction, so it is raised before BEGIN and
  // lowered again after COMMIT or ROLLBACK.
  if (durable) m_db->Exec("PRAGMA synchronous=FULL");
  DbStatus s = m_db->Exec("BEGIN IMMEDIATE");
  if (s == DbStatus::Ok) s = body();
  // A body may end with Ok from Exec or Done from a statement. Either way the result becomes that
  // of the COMMIT, so callers compare with Ok alone.
  if (s == DbStatus::Ok || s == DbStatus::Done) s = m_db->Exec("COMMIT");
  // Also runs when BEGIN itself failed; there is then nothing to undo, and its result is ignored.
  if (s != DbStatus::Ok) m_db->Exec("ROLLBACK");
  if (durable) m_db->Exec("PRAGMA synchronous=NORMAL");
  return s;
}

bool HistoryStore::EndGame(int64_t game, const GameEndRecord& e) {
  if (!writable() || game <= 0) return false;
  const DbStatus s = InTransaction(
      [&] {
        m_endGame->Reset();
        m_endGame->Bind(1, game);
        m_endGame->Bind(2, e.at);
        m_endGame->Bind(3, e.outcome);
        m_endGame->Bind(4, int64_t{e.score});
        m_endGame->Bind(5, int64_t{e.questions});
        m_endGame->Bind(6, int64_t{e.livesUsed});
        const DbStatus r = m_endGame->Run();
        m_endGame->Reset();
        return r;
      },
      true);
  // An UPDATE that matches no row succeeds too, so true means the transaction was committed, not
  // that the game was found.
  if (s == DbStatus::Ok) return true;
  Failed(s, "a game's end");
  return false;
}

std::optional<int64_t> HistoryStore::OpenGame(const std::string& mode) {
  // Needs only a connection, so an unfinished game can be found in a read-only history as well.
  if (!m_db) return std::nullopt;
  DbStatus s;
  auto q = m_db->Prepare("SELECT id FROM games WHERE mode = ?1 AND ended_at IS NULL ORDER BY id DESC LIMIT 1", s);
  if (!q) return std::nullopt;
  q->Bind(1, mode);
  if (q->Step() == DbStatus::Row) return q->Int(0);
  return std::nullopt;
}

// With keep at 0 no game is spared, since no row has that id.
void HistoryStore::CloseOpenGames(const std::string& mode, int64_t keep, bool costsLives) {
  if (!writable()) return;
  DbStatus s;
  // Say question A was missed twice and then answered for 100 points, and question B was missed
  // three times. The score is 100, questions is 2 (A's right press and B's third) and lives_used
  // is 1, or 0 when the mode costs none. A game without attempts ends at its own start, with
  // zeros.
  auto q = m_db->Prepare(
      "UPDATE games SET outcome = 'left',"
      " ended_at = COALESCE((SELECT MAX(at) FROM attempts WHERE game = games.id), started_at),"
      " score = (SELECT COALESCE(SUM(points), 0) FROM attempts WHERE game = games.id),"
      " questions = (SELECT COUNT(*) FROM attempts WHERE game = games.id AND (correct = 1 OR attempt = 3)),"
      " lives_used = CASE WHEN ?3 THEN"
      " (SELECT COUNT(*) FROM attempts WHERE game = games.id AND correct = 0 AND attempt = 3) ELSE 0 END"
      " WHERE mode = ?1 AND ended_at IS NULL AND id != ?2",
      s);
  if (!q) return;
  q->Bind(1, mode);
  q->Bind(2, keep);
  q->Bind(3, static_cast<int64_t>(costsLives ? 1 : 0));
  s = q->Run();
  // This single statement commits by itself, without the durable transaction that EndGame uses.
  if (s != DbStatus::Done) Failed(s, "the end of a game left unfinished");
}

bool HistoryStore::Reset() {
  if (!writable()) return false;
  const DbStatus s = InTransaction(
      [&] {
        // The triggers act on inserts only, so the summary tables have to be emptied here too.
        // Attempts go before the games they refer to.
        return m_db->Exec("DELETE FROM attempts; DELETE FROM games; DELETE FROM topic_stats; DELETE FROM confusions");
      },
      true);
  if (s != DbStatus::Ok) {
    Failed(s, "the reset");
    return false;
  }
  // Raised only once the deletion is committed; after a failed one the old ids still hold, unless
  // Failed began a new file and raised it itself.
  ++m_generation;
  // Gives the space back and keeps nothing of the old rows in the file.
  m_db->Exec("PRAGMA wal_checkpoint(TRUNCATE); VACUUM");
  // The rows are gone by now, so a checkpoint or VACUUM that fails does not change the answer.
  // VACUUM cannot run inside a transaction, which is why it follows the commit.
  return true;
}

bool HistoryStore::TakeFullNotice() {
  // Reading the notice clears it, so a second call gives false until another one is set.
  const bool n = m_fullNotice;
  m_fullNotice = false;
  return n;
}

void HistoryStore::LimitPagesForTest(int pages) {
  // SQLite keeps this limit for the connection, not in the file, so it is lost when the store is
  // opened again.
  if (m_db) m_db->Exec("PRAGMA max_page_count=" + std::to_string(pages));
}

}  // namespace game
