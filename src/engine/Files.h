#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The app-data folder (the player's, writable) and the streaming-assets
// folder (shipped, read-only). Paths handed in are full paths; use DataPath()
// and StreamingPath() to build them.
class Files {
 public:
  static void SetDataDir(const std::string& dir);
  static void SetStreamingDir(const std::string& dir);
  static const std::string& DataDir();
  static const std::string& StreamingDir();
  static std::string DataPath(const std::string& name);
  static std::string StreamingPath(const std::string& name);

  // Why a write did not happen: the system's error (0 when the write was
  // refused before it started) and a reason a player can read.
  struct WriteFailure {
    int code = 0;
    std::string reason;
    bool diskFull() const;
  };

  static bool Exists(const std::string& path);
  static std::optional<uint64_t> Size(const std::string& path);
  // When the file was last written, in nanoseconds of the file system's
  // clock; nullopt when there is no such file.
  static std::optional<int64_t> ModifiedTime(const std::string& path);
  static std::optional<std::string> ReadAll(const std::string& path);
  // Reads a regular file of at most `maxBytes`; nullopt with `error` set
  // ("is a folder", "is larger than ...", the system's reason) otherwise.
  // A device or a pipe never makes it wait or read without end.
  static std::optional<std::string> ReadBounded(const std::string& path, uint64_t maxBytes, std::string& error);
  // Reads a file of the app-data folder of at most `maxBytes`. nullopt when
  // it is missing or cannot be read; one that is larger, or is no regular
  // file, is set aside as a damaged file with one warning (`setAside` then
  // true) and the caller goes on as if it were missing.
  static std::optional<std::string> ReadDataFile(const std::string& path, uint64_t maxBytes, bool* setAside = nullptr);
  // Temporary file of its own in the same folder, flushed, then renamed over
  // the old one: a crash or a full disk never leaves half a file, and two
  // writes of the same file never share a temporary. A symbolic link is
  // followed; a target that is not a regular file (a device, a FIFO, a
  // folder, a socket) is never replaced: the write is refused with a
  // warning. Logs and returns false on failure; the old file is then
  // untouched.
  static bool WriteAll(const std::string& path, const std::string& content, WriteFailure* failure = nullptr);
  // The name of a temporary beside `path`, unique in this process and
  // across processes (".NAME.<pid>-<n>.tmp").
  static std::string TemporaryPath(const std::string& path);
  // Where a write of `path` lands: symbolic links followed. False with `why`
  // when that exists and is not a regular file.
  static bool WriteTarget(const std::string& path, std::string& target, std::string& why);
  // Renames the finished file `from` over `to` (links followed, the same
  // refusal as WriteAll) and flushes the folder. Does not log; false with
  // `why`, and `from` is left for the caller.
  static bool MoveIntoPlace(const std::string& from, const std::string& to, std::string& why);
  static bool Delete(const std::string& path);
  // Renames a damaged file beside itself (NAME.damaged, NAME.damaged-2 ...)
  // so it can be looked at, or deletes it when it cannot be moved. Returns
  // where it went, or empty when it was deleted (or nothing happened).
  static std::string SetAside(const std::string& path);
  // Removes the temporary files a write killed half-way left in `dir`
  // (".NAME.tmp", ".NAME.<pid>-<n>.tmp"); returns how many went.
  static int RemoveLeftoverTemporaries(const std::string& dir);
  // Removes the regular files of `dir` whose names start with `prefix` and
  // end with `suffix` (the whole name longer than both); their paths.
  static std::vector<std::string> RemoveFilesNamed(const std::string& dir, const std::string& prefix,
                                                   const std::string& suffix);
  static bool EnsureDir(const std::string& dir);
  // Bytes free for this user on the disk that holds `path`; nullopt when
  // the system cannot say.
  static std::optional<uint64_t> FreeBytes(const std::string& path);
  // Creates dir when missing and tries a file in it; false, with the reason
  // in `why`, when nothing could be kept there.
  static bool ProbeWritable(const std::string& dir, std::string& why);
  // Whether the app-data folder keeps what is written (the program probes
  // it at start); the start screen tells the player when it does not.
  static void SetDataWritable(bool writable);
  static bool DataWritable();

  // One data folder, one game: the first copy holds an advisory lock on it
  // (the file "quiz.lock", kept open for the life of the process). A copy
  // that finds it held plays without writing, deleting or renaming anything
  // in the folder.
  enum class Lock { Held, HeldByAnother, Unavailable };
  static Lock LockDataDir();
  static bool DataHeldByAnother();
  // Test hook: as if another copy held the lock (false gives it back).
  static void SetDataHeldByAnother(bool held);
  // From now until the process ends nothing in the data folder is written,
  // deleted or renamed, as for a copy without the lock: the player's data
  // was deleted and the game is closing (leaving must not save it again).
  // False (tests) lets writes through again.
  static void KeepNothingMore(bool stop = true);
  static bool KeepingNothing();

  // Where the data folder lives in memory and is copied to storage after it
  // changed (the browser's), the platform sets what copies it. It runs
  // after each file of the data folder is written, moved into place,
  // deleted or set aside, and when DataChanged is called by code that
  // writes there by other means (a database).
  static void SetOnDataChanged(std::function<void()> hook);
  static void DataChanged();

  // The per-user default folder of the desktop build.
  static std::string DefaultDataDir(const std::string& appName);

  // Test hook: after `after` more writes, the next `count` fail as if the
  // disk were full.
  static void FailNextWrites(int count, int after = 0);
};

}  // namespace engine
