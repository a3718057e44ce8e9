/*
 * Reads, writes and removes files for the game, and builds paths under a data and a streaming
 * folder kept as process-wide state. Failures come back as false, an empty optional or an error
 * text. Saves go to a hidden temporary beside the target, are flushed, then renamed over it, so a
 * reader sees either the old content or the new. Temporaries left by an interrupted save are found
 * again by their name pattern.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Built on first call, so the folder can be used even from another file's static initialisation.
std::string& DataDirRef() {
  static std::string dir = ".";
  return dir;
}
std::string& StreamingDirRef() {
  static std::string dir = ".";
  return dir;
}
int s_failWrites = 0;
bool s_dataWritable = true;

constexpr const char* kTmpSuffix = ".tmp";

// A rename is durable only once its folder is flushed too.
bool SyncFolder(const std::string& dir, int& err) {
  // The parent path of a bare file name is empty, which here means the current folder.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  // Saved before close, which may overwrite errno; it means something only when ok is false.
  err = errno;
  ::close(fd);
  return ok;
}
}  // namespace

void Files::SetDataDir(const std::string& dir) { DataDirRef() = dir; }
void Files::SetStreamingDir(const std::string& dir) { StreamingDirRef() = dir; }
const std::string& Files::DataDir() { return DataDirRef(); }
const std::string& Files::StreamingDir() { return StreamingDirRef(); }
// An absolute name replaces the folder altogether, as path joining does.
std::string Files::DataPath(const std::string& name) { return (fs::path(DataDirRef()) / name).string(); }
std::string Files::StreamingPath(const std::string& name) { return (fs::path(StreamingDirRef()) / name).string(); }

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// An empty file gives 0, while a missing one gives no value.
std::optional<uint64_t> Files::Size(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return size;
}

std::optional<std::string> Files::ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail flag on ss, not on in, so it still returns an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

// Checks the opened descriptor rather than the path, so the type and size belong to the very file
// that is read. The error text is set only on failure.
std::optional<std::string> Files::ReadBounded(const std::string& path, uint64_t maxBytes, std::string& error) {
  // Non-blocking open: a pipe with no writer must not hold the caller.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  auto fail = [&](std::string why) -> std::optional<std::string> {
    ::close(fd);
    error = std::move(why);
    return std::nullopt;
  };
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return fail("it is a folder");
  if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
  auto tooLarge = [&] { return fail("it is larger than " + std::to_string(maxBytes) + " bytes"); };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  char extra[4096];
  while (true) {
    // A file that grows while it is read is read up to the bound only.
    char* dst = got < out.size() ? out.data() + got : extra;
    // With a size of 10 and a bound of 12, the first reads fill the 10 bytes and later ones go to
    // extra. Two more bytes make 12 and are kept; a third makes 13 and fails.
    size_t room = got < out.size() ? out.size() - got : sizeof extra;
    ssize_t n = ::read(fd, dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    if (n == 0) break;
    if (dst == extra) {
      if (got + static_cast<size_t>(n) > maxBytes) return tooLarge();
      out.append(extra, static_cast<size_t>(n));
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Cuts off the unread tail when the file shrank after its size was taken.
  out.resize(got);
  return out;
}

// The temporary must share the target's folder, because rename cannot cross filesystems. The
// folder must already exist, as it isn't created here.
bool Files::WriteAll(const std::string& path, const std::string& content) {
  fs::path target(path);
  // Built by appending: GCC 12 warns falsely on operator+ chains here.
  std::string tmpName(".");
  // For "save.json" this gives ".save.json.tmp", the shape RemoveLeftoverTemporaries looks for.
  tmpName.append(target.filename().string()).append(kTmpSuffix);
  std::string tmp = (target.parent_path() / tmpName).string();
  auto fail = [&](const char* what, int err) {
    // A data folder known to be unwritable was reported once at start.
    if (!s_dataWritable && target.parent_path() == fs::path(DataDirRef()))
      Log::Info("Not kept (the data folder cannot be written): " + path);
    else
      Log::Error("Could not write " + path + ": " + what + " (" + std::strerror(err) + ")");
    ::unlink(tmp.c_str());
    return false;
  };
  // A forced failure uses up one count and leaves the existing target as it was.
  if (s_failWrites > 0) {
    --s_failWrites;
    return fail("write", ENOSPC);
  }
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", errno);
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail("write", err);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The content must reach the disk before the rename, or a power loss could leave the final name
  // on incomplete data.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno);
  // The new file is whole either way; only a power loss right now could
  // bring the old one back.
  if (int err = 0; !SyncFolder(target.parent_path().string(), err))
    Log::Warning("Could not flush the folder of " + path + " (" + std::strerror(err) + ")");
  return true;
}

int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  const auto removed = RemoveFilesNamed(dir, ".", kTmpSuffix);
  for (const std::string& path : removed) Log::Info("Removed a temporary file left by an interrupted save: " + path);
  return static_cast<int>(removed.size());
}

std::vector<std::string> Files::RemoveFilesNamed(const std::string& dir, const std::string& prefix,
                                                 const std::string& suffix) {
  std::vector<std::string> removed;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    // The name needs something between prefix and suffix: with "." and ".tmp", ".a.tmp" (6
    // characters) passes the limit of 5.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    if (fs::remove(entry.path(), fileEc)) removed.push_back(entry.path().string());
  }
  return removed;
}

bool Files::Delete(const std::string& path) {
  std::error_code ec;
  // False both when nothing was there and when removal failed.
  return fs::remove(path, ec);
}

bool Files::EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The final check decides, so a folder that already existed counts as success.
  return fs::is_directory(dir, ec);
}

bool Files::ProbeWritable(const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    why = ec ? ec.message() : "not a folder";
    return false;
  }
  // The name fits the leftover pattern, so a probe stranded by a crash is swept up with the other
  // temporaries.
  std::string probe = (fs::path(dir) / ".write-probe.tmp").string();
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, "x", 1) != 1) {
    // Read first, since close and unlink may change errno.
    why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// Changes only how WriteAll reports a failure; writes are still attempted.
void Files::SetDataWritable(bool writable) { s_dataWritable = writable; }
bool Files::DataWritable() { return s_dataWritable; }

// A variable that is set but empty counts as unset. With only HOME=/home/u and the name "quiz",
// the result is /home/u/.local/share/quiz.
std::string Files::DefaultDataDir(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / appName).string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / appName).string();
  return (fs::path(".") / appName).string();
}

void Files::FailNextWrites(int count) { s_failWrites = count; }

}  // namespace engine
