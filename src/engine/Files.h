#pragma once
#include <cstdint>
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

  static bool Exists(const std::string& path);
  static std::optional<uint64_t> Size(const std::string& path);
  static std::optional<std::string> ReadAll(const std::string& path);
  // Reads a regular file of at most `maxBytes`; nullopt with `error` set
  // ("is a folder", "is larger than ...", the system's reason) otherwise.
  // A device or a pipe never makes it wait or read without end.
  static std::optional<std::string> ReadBounded(const std::string& path, uint64_t maxBytes, std::string& error);
  // Temporary file in the same folder, flushed, then renamed over the old
  // one: a crash or a full disk never leaves half a file. Logs and returns
  // false on failure; the old file is then untouched.
  static bool WriteAll(const std::string& path, const std::string& content);
  static bool Delete(const std::string& path);
  // Removes the temporary files a write killed half-way left in `dir`
  // (".NAME.tmp"); returns how many went.
  static int RemoveLeftoverTemporaries(const std::string& dir);
  // Removes the regular files of `dir` whose names start with `prefix` and
  // end with `suffix` (the whole name longer than both); their paths.
  static std::vector<std::string> RemoveFilesNamed(const std::string& dir, const std::string& prefix,
                                                   const std::string& suffix);
  static bool EnsureDir(const std::string& dir);
  // Creates dir when missing and tries a file in it; false, with the reason
  // in `why`, when nothing could be kept there.
  static bool ProbeWritable(const std::string& dir, std::string& why);
  // Whether the app-data folder keeps what is written (the program probes
  // it at start); the start screen tells the player when it does not.
  static void SetDataWritable(bool writable);
  static bool DataWritable();

  // The per-user default folder of the desktop build.
  static std::string DefaultDataDir(const std::string& appName);

  // Test hook: the next N writes fail as if the disk were full.
  static void FailNextWrites(int count);
};

}  // namespace engine
