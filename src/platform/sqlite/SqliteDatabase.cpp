/*
 * Wraps SQLite behind the engine's database interfaces, turning its result codes into DbStatus.
 * SqliteDatabase::Open hands out a Connection, whose Prepare makes Statements; a caller binds
 * values, calls Step until it no longer gives Row, then calls Reset before using the statement
 * again. Step and Exec also tell engine::Files about writes, but only once no transaction is open.
 * Connections are opened without SQLite's own mutex, so a connection and its statements must not
 * be used by two threads at once.
 */
#include "platform/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include "engine/Files.h"

namespace platform {

using engine::DbStatus;

namespace {

DbStatus StatusOf(int code) {
  // The low byte is the primary code; the higher bits hold the extended detail that Open turns on.
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff gives 5, which is SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_OK: return DbStatus::Ok;
    case SQLITE_ROW: return DbStatus::Row;
    case SQLITE_DONE: return DbStatus::Done;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbStatus::Busy;
    // The file system's "no space" comes back as FULL too.
    case SQLITE_FULL: return DbStatus::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbStatus::Damaged;
    case SQLITE_READONLY: return DbStatus::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return DbStatus::IoError;
    default: return DbStatus::Failed;
  }
}

// A write that has reached the file (no transaction left open): where the
// data folder is copied to storage (the browser's), it is copied then.
void ChangedIfWritten(sqlite3* db, bool wrote) {
  if (wrote && sqlite3_get_autocommit(db)) engine::Files::DataChanged();
}

class Statement : public engine::DbStatement {
 public:
  explicit Statement(sqlite3_stmt* s) : m_stmt(s) {}
  ~Statement() override { sqlite3_finalize(m_stmt); }
  void Bind(int index, int64_t value) override { sqlite3_bind_int64(m_stmt, index, value); }
  void Bind(int index, double value) override { sqlite3_bind_double(m_stmt, index, value); }
  void Bind(int index, const std::string& value) override {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's string may be gone
    // before Step.
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  }
  void BindNull(int index) override { sqlite3_bind_null(m_stmt, index); }
  DbStatus Step() override {
    const DbStatus status = StatusOf(sqlite3_step(m_stmt));
    // Done alone also ends a plain SELECT, so statements that cannot write are left out.
    ChangedIfWritten(sqlite3_db_handle(m_stmt), status == DbStatus::Done && !sqlite3_stmt_readonly(m_stmt));
    return status;
  }
  int64_t Int(int column) const override { return sqlite3_column_int64(m_stmt, column); }
  double Real(int column) const override { return sqlite3_column_double(m_stmt, column); }
  std::string Text(int column) const override {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size. A NULL gives an empty string here; IsNull tells the two apart.
    const auto* p = sqlite3_column_text(m_stmt, column);
    if (!p) return {};
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
  }
  bool IsNull(int column) const override { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }
  void Reset() override {
    sqlite3_reset(m_stmt);
    // A reset keeps the old bindings; clearing them makes a parameter that is not bound again read
    // as NULL.
    sqlite3_clear_bindings(m_stmt);
  }

 private:
  sqlite3_stmt* m_stmt;
};

class Connection : public engine::DbConnection {
 public:
  explicit Connection(sqlite3* db) : m_db(db) {}
  // The v2 close waits for statements not yet finalized, so a Statement may be destroyed after its
  // Connection.
  ~Connection() override { sqlite3_close_v2(m_db); }
  DbStatus Exec(const std::string& sql) override {
    const DbStatus status = StatusOf(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr));
    // Exec does not tell reads from writes: any success outside a transaction counts, including
    // the COMMIT that ends one.
    ChangedIfWritten(m_db, status == DbStatus::Ok);
    return status;
  }
  std::unique_ptr<engine::DbStatement> Prepare(const std::string& sql, DbStatus& status) override {
    sqlite3_stmt* s = nullptr;
    int rc =
        sqlite3_prepare_v3(m_db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    status = StatusOf(rc);
    // Empty or comment-only SQL compiles to SQLITE_OK with no statement; it is reported as Failed,
    // so a null result never comes with Ok.
    if (rc != SQLITE_OK || !s) {
      sqlite3_finalize(s);
      if (status == DbStatus::Ok) status = DbStatus::Failed;
      return nullptr;
    }
    return std::make_unique<Statement>(s);
  }
  int64_t LastInsertId() const override { return sqlite3_last_insert_rowid(m_db); }
  std::string LastError() const override { return sqlite3_errmsg(m_db); }
  void SetBusyTimeout(int ms) override { sqlite3_busy_timeout(m_db, ms); }

 private:
  sqlite3* m_db;
};

}  // namespace

std::unique_ptr<engine::DbConnection> SqliteDatabase::Open(const std::string& path, const OpenOptions& options,
                                                           DbStatus& status, std::string& error) {
  int flags = SQLITE_OPEN_NOMUTEX;
  flags |= options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  // SQLite does not accept CREATE together with READONLY, so readOnly wins over create.
  if (options.create && !options.readOnly) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, options.busyTimeoutMs);
    // Opening reads nothing yet: the schema's version reads the header and
    // the schema, which tells a damaged file or a held lock at once.
    rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    status = StatusOf(rc);
    if (status == DbStatus::Ok) status = DbStatus::Failed;
    // The message belongs to the handle, so it is copied before the close. A failed open usually
    // still leaves a handle to close; db is null only when SQLite had no memory for one.
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  status = DbStatus::Ok;
  return std::make_unique<Connection>(db);
}

std::vector<std::string> SqliteDatabase::CompanionFiles(const std::string& path) const {
  return {path + "-wal", path + "-shm", path + "-journal"};
}

std::string SqliteDatabase::Name() const { return std::string("SQLite ") + sqlite3_libversion(); }

}  // namespace platform
