// The answer history's file on real files: created, damaged, locked, written
// by a newer game, full, held by another copy.
#include <fstream>

#include "TestWorld.h"
#include "engine/WallClock.h"
#include "game/history/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"

using engine::DbStatus;
using game::AttemptRecord;
using game::GameEndRecord;
using game::HistoryStore;

namespace {

// The time is a fixed base plus the question's id, so a higher id is also a later press. The flag
// wins over the other arguments: a right tap ignores pressed and stores "Chad", a wrong one stores
// 0 points whatever was passed. Tap(2, false, 1) therefore carries 0, not the default 10.
AttemptRecord Tap(int question, bool correct, int attempt = 1, int points = 10, const std::string& pressed = "X") {
  AttemptRecord a;
  a.at = 1'800'000'000'000 + question;
  a.question = question;
  a.bankVersion = 3;
  a.language = "en";
  a.topic = "Flags of Africa";
  a.answer = "Chad";
  a.pressed = correct ? "Chad" : pressed;
  a.correct = correct;
  a.attempt = attempt;
  a.points = correct ? points : 0;
  return a;
}

}  // namespace

class HistoryStoreTest : public TestWorld {
 protected:
  std::string Path() { return DataFile(HistoryStore::kFile); }

  // A second connection of our own, to look at the file as another program would.
  std::unique_ptr<engine::DbConnection> Look(bool readOnly = true) {
    // With create off, a missing file makes the open fail instead of leaving an empty database
    // that later checks would read.
    DbStatus s;
    std::string error;
    engine::IDatabaseBackend::OpenOptions o;
    o.readOnly = readOnly;
    o.create = false;
    auto db = engine::Database::Backend()->Open(Path(), o, s, error);
    EXPECT_NE(db, nullptr) << error;
    return db;
  }
  // Gives the first column of the first row, or -1 when the statement can't be prepared or yields
  // no row. A missing table so never passes for an empty one, whose COUNT(*) is 0.
  int64_t Count(engine::DbConnection& db, const std::string& sql) {
    DbStatus s;
    auto q = db.Prepare(sql, s);
    if (!q || q->Step() != DbStatus::Row) return -1;
    return q->Int(0);
  }
  // Only the Warning level counts, over everything logged since the log was last cleared.
  size_t Warnings() {
    size_t n = 0;
    for (const auto& e : log().entries()) n += e.level == engine::LogLevel::Warning;
    return n;
  }
};

TEST_F(HistoryStoreTest, ANewFileHoldsGamesAndAttemptsInWalMode) {
  HistoryStore store;
  store.Open(Path());
  ASSERT_TRUE(store.writable());
  int64_t game = store.StartGame("normal", 1000, 3, "en");
  ASSERT_GT(game, 0);
  // One question, missed and then right at the second attempt: two rows, but only the second
  // brings points, so the sum below is 7.
  EXPECT_TRUE(store.RecordAttempt(game, Tap(7, false, 1, 0, "Niger")));
  EXPECT_TRUE(store.RecordAttempt(game, Tap(7, true, 2, 7)));
  GameEndRecord end;
  end.at = 2000;
  end.outcome = "over";
  end.score = 7;
  end.questions = 1;
  EXPECT_TRUE(store.EndGame(game, end));
  store.Close();

  auto db = Look();
  // The journal mode is kept in the file itself, so a separate connection opened after Close()
  // still reports "wal".
  EXPECT_EQ(Count(*db, "PRAGMA user_version"), HistoryStore::kSchemaVersion);
  DbStatus s;
  auto mode = db->Prepare("PRAGMA journal_mode", s);
  ASSERT_EQ(mode->Step(), DbStatus::Row);
  EXPECT_EQ(mode->Text(0), "wal");
  EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM attempts WHERE game = 1"), 2);
  EXPECT_EQ(Count(*db, "SELECT SUM(points) FROM attempts"), 7);
  EXPECT_EQ(Count(*db, "SELECT ended_at FROM games WHERE outcome = 'over' AND score = 7"), 2000);
  auto check = db->Prepare("PRAGMA integrity_check", s);
  ASSERT_EQ(check->Step(), DbStatus::Row);
  EXPECT_EQ(check->Text(0), "ok");
  EXPECT_EQ(Warnings(), 0u);
}

TEST_F(HistoryStoreTest, TextsAreValuesNeverSql) {
  HistoryStore store;
  store.Open(Path());
  // Pasted into an INSERT, this text would close the string and the value list, then drop the
  // table. It goes in as mode, language, pressed and topic.
  const std::string evil = "x'); DROP TABLE attempts; --";
  int64_t game = store.StartGame(evil, 1, 3, evil);
  // The attempt has to be a wrong one: for a right one Tap would replace the text with "Chad".
  AttemptRecord a = Tap(1, false, 1, 0, evil);
  a.topic = evil;
  ASSERT_TRUE(store.RecordAttempt(game, a));
  store.Close();
  auto db = Look();
  EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM attempts"), 1);
  DbStatus s;
  auto q = db->Prepare("SELECT pressed, topic FROM attempts", s);
  ASSERT_EQ(q->Step(), DbStatus::Row);
  EXPECT_EQ(q->Text(0), evil);
  EXPECT_EQ(q->Text(1), evil);
}

// Whatever is wrong with the file, it is set aside under a name that keeps
// it (with its journal) and a new history begins, with one warning.
TEST_F(HistoryStoreTest, AFileThatIsNoHistoryIsSetAsideAndANewOneBegun) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // The cases go from no database at all to a sound one with the wrong tables. The truncated
  // header is the 15 letters of SQLite's signature without the zero byte that ends it.
  const std::vector<Case> cases = {
      {"text", [](const std::string& p) { std::ofstream(p) << "this is not a database, only some words\n"; }},
      {"truncated header", [](const std::string& p) { std::ofstream(p, std::ios::binary) << "SQLite format 3"; }},
      {"random bytes",
       [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         // The bytes look random but are the same on every run: the multiplier is odd, so the low
         // byte passes through all 256 values before it repeats.
         for (int i = 0; i < 8192; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
       }},
      {"another program's database",
       [](const std::string& p) {
         DbStatus s;
         std::string e;
         // This file opens without an error and even has a table called games, so neither of these
         // is enough to take it for a history.
         auto db = engine::Database::Backend()->Open(p, {}, s, e);
         db->Exec("CREATE TABLE games(name TEXT); INSERT INTO games VALUES('chess')");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder and an empty log; otherwise the set-aside file or the
    // warning of the case before could satisfy the checks.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    log().Clear();
    c.make(Path());
    // Taken before Open() touches the file, to show that setting it aside keeps it byte for byte.
    const std::string before = ReadDataFile(HistoryStore::kFile);
    HistoryStore store;
    store.Open(Path());
    ASSERT_TRUE(store.writable());
    EXPECT_GT(store.StartGame("normal", 1, 3, "en"), 0);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_TRUE(log().Contains("set aside as history.sqlite3.damaged"));
    EXPECT_TRUE(ReadDataFile("history.sqlite3.damaged") == before);
    store.Close();
  }
}

TEST_F(HistoryStoreTest, ADamagedPageFoundInPlaySetsTheFileAsideAndTheNextGameIsKept) {
  {
    HistoryStore store;
    store.Open(Path());
    int64_t game = store.StartGame("normal", 1, 3, "en");
    // Enough rows to spread over many pages; the size check below makes sure there is something
    // beyond the first two to damage.
    for (int i = 0; i < 400; ++i) store.RecordAttempt(game, Tap(i, i % 3 == 0));
    store.Close();
  }
  // Checkpointed into the main file: damage every page after the schema's.
  {
    auto db = Look(false);
    // Rows still in the write-ahead log would be read from there and hide the damage, so they are
    // moved into the main file and the log is emptied. That needs a writable connection.
    db->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = ReadDataFile(HistoryStore::kFile);
  ASSERT_GT(bytes.size(), 16384u);
  // With pages of 4096 bytes the first two stay whole, so the file still opens. From byte 8192 on,
  // every 97th byte is overwritten, about 42 in each full page.
  for (size_t i = 4096 * 2; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(0xA5);
  WriteDataFile(HistoryStore::kFile, bytes);

  HistoryStore store;
  store.Open(Path());
  // Read after Open(), so a change from here on means that the file was replaced during play and
  // not while opening.
  const int generation = store.generation();
  int64_t game = store.StartGame("normal", 5, 3, "en");
  // The damage shows when the attempts' pages are touched.
  for (int i = 0; i < 50 && store.generation() == generation; ++i) store.RecordAttempt(game, Tap(1000 + i, true));
  EXPECT_NE(store.generation(), generation);
  EXPECT_TRUE(log().Contains("set aside as history.sqlite3.damaged"));
  // The old id belongs to the file set aside, so a new game has to be started before a row can be
  // kept.
  game = store.StartGame("normal", 6, 3, "en");
  EXPECT_TRUE(store.RecordAttempt(game, Tap(1, true)));
}

TEST_F(HistoryStoreTest, AFileLockedByAnotherProgramIsSetAside) {
  {
    // Another program's database in the old journal mode, held exclusively.
    DbStatus s;
    std::string e;
    auto other = engine::Database::Backend()->Open(Path(), {}, s, e);
    // In the DELETE journal mode an exclusive transaction keeps readers out too, which it would
    // not do in WAL mode. It is never committed, and the connection lives to the end of the block,
    // so the lock holds while the store opens.
    ASSERT_EQ(other->Exec("PRAGMA journal_mode=DELETE; CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1)"),
              DbStatus::Ok);
    HistoryStore store;
    store.Open(Path());
    EXPECT_TRUE(store.writable());
    EXPECT_TRUE(log().Contains("locked"));
    EXPECT_TRUE(log().Contains("set aside as history.sqlite3.damaged"));
    EXPECT_GT(store.StartGame("normal", 1, 3, "en"), 0);
    EXPECT_EQ(Warnings(), 1u);
  }
}

TEST_F(HistoryStoreTest, AHistoryFromANewerGameIsReadButNeverWritten) {
  {
    HistoryStore store;
    store.Open(Path());
    store.RecordAttempt(store.StartGame("normal", 1, 3, "en"), Tap(1, true));
  }
  {
    auto db = Look(false);
    // The version has to lie above kSchemaVersion for the file to count as newer; a schema that
    // reaches 7 needs a higher number here.
    db->Exec("PRAGMA user_version=7; CREATE TABLE later_things(x)");
  }
  const std::string before = ReadDataFile(HistoryStore::kFile);
  HistoryStore store;
  store.Open(Path());
  EXPECT_EQ(store.state(), HistoryStore::State::ReadOnly);
  EXPECT_EQ(Warnings(), 1u);
  EXPECT_TRUE(log().Contains("newer version"));
  // Zero stands for no game: ids of games that were started are above it.
  EXPECT_EQ(store.StartGame("normal", 2, 3, "en"), 0);
  EXPECT_EQ(Count(*store.db(), "SELECT COUNT(*) FROM attempts"), 1);
  store.Close();
  EXPECT_TRUE(ReadDataFile(HistoryStore::kFile) == before);
  // The connection from Look() is a temporary that lives until the whole statement ends, so Count
  // can use it.
  EXPECT_EQ(Count(*Look(), "PRAGMA user_version"), 7);
}

TEST_F(HistoryStoreTest, AFullDiskLosesTheRowsSaysSoOnceAndThePlayGoesOn) {
  HistoryStore store;
  store.Open(Path());
  int64_t game = store.StartGame("normal", 1, 3, "en");
  const int64_t pages = Count(*store.db(), "PRAGMA page_count");
  // Capping the file at the pages it already has stands in for a full disk. Rows may still fit
  // into free space on those pages, so the test asks only that some of the 300 are lost.
  store.LimitPagesForTest(static_cast<int>(pages));
  int kept = 0;
  for (int i = 0; i < 300; ++i) kept += store.RecordAttempt(game, Tap(i, true)) ? 1 : 0;
  EXPECT_LT(kept, 300);
  // Taking the notice also clears it: the second call gives false, however many rows were lost.
  EXPECT_TRUE(store.TakeFullNotice());
  EXPECT_FALSE(store.TakeFullNotice());
  EXPECT_EQ(Warnings(), 1u);
  EXPECT_TRUE(log().Contains("the disk is full"));
  // Room again: the next rows are kept.
  store.LimitPagesForTest(100000);
  // The same game id still works, so running out of room neither ended the game nor replaced the
  // file.
  EXPECT_TRUE(store.RecordAttempt(game, Tap(999, true)));
  EXPECT_TRUE(store.writable());
}

TEST_F(HistoryStoreTest, ASecondCopyOfTheGameWritesNothing) {
  engine::Files::SetDataHeldByAnother(true);
  {
    HistoryStore store;
    store.Open(Path());
    EXPECT_FALSE(store.writable());
    EXPECT_EQ(store.StartGame("normal", 1, 3, "en"), 0);
  }
  // The store must not even create the file while another copy holds the data.
  EXPECT_FALSE(engine::Files::Exists(Path()));
  engine::Files::SetDataHeldByAnother(false);
  {
    // With the hold lifted a real history is written, so the last part has a row to read and bytes
    // to compare.
    HistoryStore store;
    store.Open(Path());
    store.RecordAttempt(store.StartGame("normal", 1, 3, "en"), Tap(1, true));
  }
  const std::string before = ReadDataFile(HistoryStore::kFile);
  engine::Files::SetDataHeldByAnother(true);
  HistoryStore store;
  store.Open(Path());
  EXPECT_EQ(store.state(), HistoryStore::State::ReadOnly);
  EXPECT_EQ(Count(*store.db(), "SELECT COUNT(*) FROM attempts"), 1);
  store.Close();
  EXPECT_TRUE(ReadDataFile(HistoryStore::kFile) == before);
}

TEST_F(HistoryStoreTest, GamesLeftOpenEndWithWhatTheirPressesAddUpTo) {
  HistoryStore store;
  store.Open(Path());
  int64_t a = store.StartGame("normal", 100, 3, "en");
  store.RecordAttempt(a, Tap(1, true, 1, 10));
  AttemptRecord failed = Tap(2, false, 3, 0);
  // The third miss gets a time later than the rest, so the end of the game can be traced to its
  // last press.
  failed.at = 1'900'000'000'000;
  store.RecordAttempt(a, Tap(2, false, 1));
  store.RecordAttempt(a, Tap(2, false, 2));
  store.RecordAttempt(a, failed);
  int64_t b = store.StartGame("normal", 200, 3, "en");
  store.RecordAttempt(b, Tap(3, true, 2, 7));
  EXPECT_EQ(store.OpenGame("normal"), b);
  // Closes the open games of this mode except b. Game a ends with 10 points from question 1, two
  // questions, since the three misses of question 2 count once, and one life for that failure.
  store.CloseOpenGames("normal", b);
  EXPECT_EQ(store.OpenGame("normal"), b);
  auto db = Look();
  DbStatus s;
  auto q = db->Prepare("SELECT outcome, ended_at, score, questions, lives_used FROM games WHERE id = ?1", s);
  q->Bind(1, a);
  ASSERT_EQ(q->Step(), DbStatus::Row);
  EXPECT_EQ(q->Text(0), "left");
  EXPECT_EQ(q->Int(1), 1'900'000'000'000);
  EXPECT_EQ(q->Int(2), 10);
  EXPECT_EQ(q->Int(3), 2);
  EXPECT_EQ(q->Int(4), 1);

  // A practice question failed costs no life.
  int64_t c = store.StartGame("practice", 300, 3, "en");
  for (int attempt = 1; attempt <= 3; ++attempt) store.RecordAttempt(c, Tap(4, false, attempt));
  // Id 0 belongs to no game, so none is spared; the last argument says that failures cost no lives
  // here.
  store.CloseOpenGames("practice", 0, false);
  // A practice game that was not closed would give no row and so -1; the 0 proves both the closing
  // and the unused life.
  EXPECT_EQ(Count(*Look(), "SELECT lives_used FROM games WHERE mode = 'practice' AND outcome = 'left'"), 0);
}

TEST_F(HistoryStoreTest, ResetLeavesAnEmptyHistoryThatStillWorks) {
  HistoryStore store;
  store.Open(Path());
  int64_t game = store.StartGame("normal", 1, 3, "en");
  for (int i = 0; i < 50; ++i) store.RecordAttempt(game, Tap(i, true));
  const int generation = store.generation();
  ASSERT_TRUE(store.Reset());
  EXPECT_NE(store.generation(), generation);
  // Zero and not -1: the tables exist and are empty.
  EXPECT_EQ(Count(*store.db(), "SELECT COUNT(*) FROM attempts"), 0);
  EXPECT_EQ(Count(*store.db(), "SELECT COUNT(*) FROM games"), 0);
  EXPECT_TRUE(store.RecordAttempt(store.StartGame("normal", 2, 3, "en"), Tap(1, true)));
}

// A file of the first schema, written before the statistics were kept up
// to date with each press, is brought up to the current one with what its
// rows add up to.
TEST_F(HistoryStoreTest, AnOlderHistoryIsMigratedAndItsSumsMadeFromItsRows) {
  {
    DbStatus s;
    std::string e;
    auto db = engine::Database::Backend()->Open(Path(), {}, s, e);
    // Only the first migration is run and the version set by hand, which gives a file as the first
    // schema left it.
    ASSERT_EQ(db->Exec(HistoryStore::Migrations()[0] + "PRAGMA user_version=1;"), DbStatus::Ok) << db->LastError();
    ASSERT_EQ(db->Exec("INSERT INTO games(started_at, mode, bank_version, language) VALUES(1, 'normal', 3, 'en');"
                       "INSERT INTO attempts(at, game, question, bank_version, language, topic, answer, pressed,"
                       " correct, attempt, points) VALUES"
                       " (1, 1, 7, 3, 'en', 'Flags', 'Chad', 'Romania', 0, 1, 0),"
                       " (2, 1, 7, 3, 'en', 'Flags', 'Chad', 'Romania', 0, 2, 0),"
                       " (3, 1, 7, 3, 'en', 'Flags', 'Chad', 'Chad', 1, 3, 1),"
                       " (4, 1, 8, 3, 'en', 'Capitals', 'Rome', 'Rome', 1, 1, 10)"),
              DbStatus::Ok);
  }
  HistoryStore store;
  store.Open(Path());
  ASSERT_TRUE(store.writable());
  EXPECT_EQ(Count(*store.db(), "PRAGMA user_version"), HistoryStore::kSchemaVersion);
  // Question 7 was pressed three times, yet its topic counts as played once, while confusions
  // counts each wrong press: "Romania" twice.
  EXPECT_EQ(Count(*store.db(), "SELECT played FROM topic_stats WHERE topic = 'Flags'"), 1);
  EXPECT_EQ(Count(*store.db(), "SELECT first_right FROM topic_stats WHERE topic = 'Capitals'"), 1);
  EXPECT_EQ(Count(*store.db(), "SELECT times FROM confusions WHERE question = 7 AND pressed = 'Romania'"), 2);
  // And kept up to date from here on.
  store.RecordAttempt(1, Tap(7, false, 1, 0, "Romania"));
  EXPECT_EQ(Count(*store.db(), "SELECT times FROM confusions WHERE question = 7 AND pressed = 'Romania'"), 3);
  EXPECT_EQ(Count(*store.db(), "SELECT played FROM topic_stats WHERE topic = 'Flags of Africa'"), 1);
  EXPECT_EQ(Warnings(), 0u);
}
