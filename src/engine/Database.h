#pragma once
// A small SQL database service: connections to a database file, fixed
// statements prepared once, values bound to their parameters. The game's
// texts only ever reach a database as bound values, never inside the SQL.
//
// The platform provides the backend (SQLite, on the desktop and in the
// browser); the engine knows no library of its own here, so a build can
// put another store behind the same few calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a call on a database came to. The kinds the game acts on differ:
// a busy one waited too long for another program's lock, a full one found
// no room on the disk, a damaged one is no database or a broken one.
enum class DbStatus { Ok, Row, Done, Busy, Full, Damaged, ReadOnly, IoError, Failed };

const char* DbStatusWord(DbStatus status);

class DbStatement {
 public:
  virtual ~DbStatement() = default;
  // Parameters count from 1, as in the SQL text's ?1, ?2 ...
  virtual void Bind(int index, int64_t value) = 0;
  virtual void Bind(int index, double value) = 0;
  virtual void Bind(int index, const std::string& value) = 0;
  virtual void BindNull(int index) = 0;
  // Row while there is a row to read, Done after the last; any other status
  // is a failure (the statement must be Reset before it runs again).
  virtual DbStatus Step() = 0;
  // Columns count from 0.
  virtual int64_t Int(int column) const = 0;
  virtual double Real(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual bool IsNull(int column) const = 0;
  // Ready to run again; bound values are cleared.
  virtual void Reset() = 0;

  // Steps to the end, for a statement that returns no rows.
  DbStatus Run();
};

class DbConnection {
 public:
  virtual ~DbConnection() = default;
  // Runs fixed SQL (one or more statements, no parameters).
  virtual DbStatus Exec(const std::string& sql) = 0;
  // Null, with `status` set, when the SQL cannot be prepared.
  virtual std::unique_ptr<DbStatement> Prepare(const std::string& sql, DbStatus& status) = 0;
  virtual int64_t LastInsertId() const = 0;
  // The backend's words for the last failure.
  virtual std::string LastError() const = 0;
  // How long a statement waits for another connection's lock before it
  // gives up as Busy.
  virtual void SetBusyTimeout(int milliseconds) = 0;
};

// Opens connections; set by the program (and by tests) before anything asks.
class IDatabaseBackend {
 public:
  virtual ~IDatabaseBackend() = default;
  struct OpenOptions {
    bool readOnly = false;
    bool create = true;  // when the file is missing
    int busyTimeoutMs = 0;
  };
  // A database file, read far enough to know it is one. Null, with
  // `status` and `error` set, when it cannot be opened: missing (and not to
  // be created), no database or damaged, locked past the busy timeout.
  virtual std::unique_ptr<DbConnection> Open(const std::string& path, const OpenOptions& options, DbStatus& status,
                                             std::string& error) = 0;
  // The files beside `path` that belong to it (journals, shared memory):
  // moved or removed with it.
  virtual std::vector<std::string> CompanionFiles(const std::string& path) const = 0;
  // The library's own name and version, for the log.
  virtual std::string Name() const = 0;
};

class Database {
 public:
  static void SetBackend(IDatabaseBackend* backend) { s_backend = backend; }
  static IDatabaseBackend* Backend() { return s_backend; }

  // Renames a database that cannot be used beside itself, with its
  // companion files under matching names (NAME.damaged, NAME.damaged-wal,
  // ...), so it can still be opened and looked at. Returns where it went;
  // empty when it could not be moved (nothing is deleted) or when another
  // copy of the game holds the data folder.
  static std::string SetAside(const std::string& path);

 private:
  static inline IDatabaseBackend* s_backend = nullptr;
};

}  // namespace engine
