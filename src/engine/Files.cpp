/*
 * Reads, replaces, moves and removes files through POSIX calls and std::filesystem, with extra
 * rules for the data folder. A write resolves links to its real target, fills a temporary beside
 * it, flushes it, renames it over the target, flushes the folder and then runs the change hook.
 * Functions that change a folder's files ask Refusal first, which says no once another copy holds
 * the lock or nothing more may be kept. The folders, the lock, the flags and the hook are
 * process-wide statics, so the data folder has to be set before LockDataDir or any path is built
 * from it.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// A static inside a function is built at its first use, so code running before main can already
// call this.
std::string& DataDirRef() {
  static std::string dir = ".";
  return dir;
}
std::string& StreamingDirRef() {
  static std::string dir = ".";
  return dir;
}
// WriteAll uses up s_writesBeforeFailing first and only then s_failWrites.
int s_failWrites = 0;
int s_writesBeforeFailing = 0;
// Changes how WriteAll logs a failure in the data folder; it does not stop the write from being
// tried.
bool s_dataWritable = true;

// Shared by TemporaryPath and RemoveLeftoverTemporaries, so the cleanup keeps matching the names
// that writes create.
constexpr const char* kTmpSuffix = ".tmp";

// A rename is durable only once its folder is flushed too.
bool SyncFolder(const std::string& dir, int& err) {
  // A bare file name has an empty parent path, which means the working directory here.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  // Kept before close, which may change errno. It means something only when the result is false.
  err = errno;
  ::close(fd);
  return ok;
}
}  // namespace

void Files::SetDataDir(const std::string& dir) { DataDirRef() = dir; }
void Files::SetStreamingDir(const std::string& dir) { StreamingDirRef() = dir; }
const std::string& Files::DataDir() { return DataDirRef(); }
const std::string& Files::StreamingDir() { return StreamingDirRef(); }
// The path operator drops the folder when the name is absolute: DataPath("/x") is "/x".
std::string Files::DataPath(const std::string& name) { return (fs::path(DataDirRef()) / name).string(); }
std::string Files::StreamingPath(const std::string& name) { return (fs::path(StreamingDirRef()) / name).string(); }

bool Files::Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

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
  // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string and not
  // as nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(ss).str();
}

std::optional<int64_t> Files::ModifiedTime(const std::string& path) {
  std::error_code ec;
  auto t = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

namespace {
// ReadDataFile decides by this kind: TooLarge and NotRegular get the file set aside, the others
// leave it where it is.
enum class ReadError { None, Missing, Folder, NotRegular, TooLarge, Other };

std::optional<std::string> ReadUpTo(const std::string& path, uint64_t maxBytes, std::string& error, ReadError& kind) {
  kind = ReadError::None;
  // Non-blocking open: a pipe with no writer must not hold the caller.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    kind = errno == ENOENT ? ReadError::Missing : ReadError::Other;
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  // Every failure after the open leaves through here, so the descriptor is closed once. The reason
  // is built from errno before the call, hence before close can change it.
  auto fail = [&](ReadError k, std::string why) -> std::optional<std::string> {
    ::close(fd);
    kind = k;
    error = std::move(why);
    return std::nullopt;
  };
  if (::fstat(fd, &st) != 0) return fail(ReadError::Other, std::strerror(errno));
  // The checks look at the open descriptor and not at the path, so what is checked is what is
  // read, even if the path is replaced meanwhile.
  if (S_ISDIR(st.st_mode)) return fail(ReadError::Folder, "it is a folder");
  if (!S_ISREG(st.st_mode)) return fail(ReadError::NotRegular, "it is not a regular file");
  auto tooLarge = [&] { return fail(ReadError::TooLarge, "it is larger than " + std::to_string(maxBytes) + " bytes"); };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  std::string out;
  out.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  char extra[4096];
  // Reading goes on after the expected size until read returns 0, which is how growth is noticed.
  // With a bound of 10 and a size of 8, two more bytes are appended and accepted; three make 11
  // and the read fails as too large.
  while (true) {
    // A file that grows while it is read is read up to the bound only.
    char* dst = got < out.size() ? out.data() + got : extra;
    size_t room = got < out.size() ? out.size() - got : sizeof extra;
    ssize_t n = ::read(fd, dst, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadError::Other, std::strerror(errno));
    }
    if (n == 0) break;
    if (dst == extra) {
      if (got + static_cast<size_t>(n) > maxBytes) return tooLarge();
      out.append(extra, static_cast<size_t>(n));
    }
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // A file that shrank while being read leaves unused zero bytes at the end; they are cut off
  // here.
  out.resize(got);
  return out;
}

// Atomic, so two threads asking for a temporary at once get different numbers.
std::atomic<unsigned> s_temporaries{0};
// The open descriptor is what holds the lock; closing it gives the lock up. -1 means none is held.
int s_lockFd = -1;
std::string s_lockDir;
bool s_heldByAnother = false;
std::function<void()> s_onDataChanged;

// The player-facing word for what a path is when it is no regular file.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

bool InDataDir(const fs::path& path) {
  // Only files directly in the folder count: with the folder "saves", "saves/a" matches and
  // "saves/sub/a" does not. The paths are compared as text and links are not resolved.
  return path.parent_path().lexically_normal() == fs::path(DataDirRef()).lexically_normal();
}

void ChangedIfData(const fs::path& path) {
  if (InDataDir(path)) Files::DataChanged();
}

std::string ReasonFor(int err) { return err == ENOSPC || err == EDQUOT ? "the disk is full" : std::strerror(err); }

constexpr const char* kHeldText = "the game is already open with this data folder";
constexpr const char* kClosingText = "the player's data was deleted and the game is closing";
bool s_keepNothing = false;  // KeepNothingMore was called

// Why nothing of the data folder may change now, or null.
const char* Refusal() { return s_keepNothing ? kClosingText : s_heldByAnother ? kHeldText : nullptr; }
}  // namespace

// A refused write has code 0 and so is not taken for a full disk.
bool Files::WriteFailure::diskFull() const { return code == ENOSPC || code == EDQUOT; }

std::optional<std::string> Files::ReadBounded(const std::string& path, uint64_t maxBytes, std::string& error) {
  ReadError kind;
  return ReadUpTo(path, maxBytes, error, kind);
}

std::optional<std::string> Files::ReadDataFile(const std::string& path, uint64_t maxBytes, bool* setAside) {
  if (setAside) *setAside = false;
  std::string error;
  ReadError kind;
  auto text = ReadUpTo(path, maxBytes, error, kind);
  // Missing files, folders and system errors return here untouched. A 5000-byte file with a bound
  // of 4096 goes on to be set aside.
  if (text || (kind != ReadError::TooLarge && kind != ReadError::NotRegular)) return text;
  const std::string aside = SetAside(path);
  Log::Warning("Set aside " + path + " (" + error + ")" + (aside.empty() ? "" : " as " + aside) +
               "; going on without it.");
  if (setAside) *setAside = true;
  return std::nullopt;
}

// For "saves/a.json" in process 812 the first name is "saves/.a.json.812-1.tmp". The same folder
// matters because rename cannot cross file systems.
std::string Files::TemporaryPath(const std::string& path) {
  fs::path target(path);
  // Built by appending: GCC 12 warns falsely on operator+ chains here.
  std::string name(".");
  name.append(target.filename().string())
      .append(".")
      .append(std::to_string(::getpid()))
      .append("-")
      .append(std::to_string(++s_temporaries))
      .append(kTmpSuffix);
  return (target.parent_path() / name).string();
}

bool Files::WriteTarget(const std::string& path, std::string& target, std::string& why) {
  fs::path p(path);
  // The bound ends a circle of links, such as two that point at each other; it is then reported as
  // ELOOP.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // lstat looks at the link itself, so each hop is seen and followed by hand.
    if (::lstat(p.c_str(), &st) != 0) {
      // A new file, or where a dangling link points; a folder that cannot
      // be reached fails at the write, which says why.
      target = p.string();
      return true;
    }
    if (S_ISREG(st.st_mode)) {
      target = p.string();
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      why = KindOf(st.st_mode);
      return false;
    }
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
    // A relative link counts from the folder that holds it: "/a/l" pointing to "../b/f" becomes
    // "/a/../b/f".
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  why = std::strerror(ELOOP);
  return false;
}

bool Files::MoveIntoPlace(const std::string& from, const std::string& to, std::string& why) {
  if (Refusal() && InDataDir(fs::path(to))) {
    why = Refusal();
    return false;
  }
  std::string target;
  if (!WriteTarget(to, target, why)) return false;
  // Replaces the old file in one step, but only within one file system, so the finished file must
  // already lie on the target's.
  if (::rename(from.c_str(), target.c_str()) != 0) {
    why = ReasonFor(errno);
    return false;
  }
  // The new file is whole either way; only a power loss right now could
  // bring the old one back.
  if (int err = 0; !SyncFolder(fs::path(target).parent_path().string(), err))
    Log::Warning("Could not flush the folder of " + target + " (" + std::strerror(err) + ")");
  ChangedIfData(fs::path(target));
  return true;
}

bool Files::WriteAll(const std::string& path, const std::string& content, WriteFailure* failure) {
  WriteFailure ignored;
  WriteFailure& f = failure ? *failure : ignored;
  // Cleared first, so a caller's reused WriteFailure carries nothing over from an earlier write.
  f = {};
  const bool dataFile = InDataDir(fs::path(path));
  if (dataFile && Refusal()) {
    f.reason = Refusal();
    Log::Info("Not kept (" + f.reason + "): " + path);
    return false;
  }
  std::string target;
  if (!WriteTarget(path, target, f.reason)) {
    Log::Warning("Not written: " + path + ": " + f.reason);
    return false;
  }
  // Named after the resolved target and not after the path given, so the rename replaces the file
  // a link leads to and the link survives.
  const std::string tmp = TemporaryPath(target);
  // The error number is passed in because logging and unlink may change errno. Callers close the
  // descriptor before they come here.
  auto fail = [&](const char* what, int err) {
    f.code = err;
    f.reason = ReasonFor(err);
    // A data folder known to be unwritable was reported once at start.
    if (!s_dataWritable && dataFile)
      Log::Info("Not kept (the data folder cannot be written): " + path);
    else
      Log::Error("Could not write " + path + ": " + what + " (" + std::strerror(err) + ")");
    ::unlink(tmp.c_str());
    return false;
  };
  if (s_writesBeforeFailing > 0) {
    --s_writesBeforeFailing;
  } else if (s_failWrites > 0) {
    --s_failWrites;
    return fail("write", ENOSPC);
  }
  // O_EXCL makes the open fail when the name is taken, so an existing file is never written into.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", errno);
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail("write", err);
    }
    // write may take only part: after 4 of 10 bytes, p moves on by 4 and 6 are left for the next
    // round.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The contents must reach the disk before the rename; otherwise a power loss could leave the new
  // name on an incomplete file.
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return fail("flush", err);
  }
  // Some file systems report a delayed write error only at close, so this result decides too,
  // while the old file is still in place.
  if (::close(fd) != 0) return fail("close", errno);
  if (::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename", errno);
  if (int err = 0; !SyncFolder(fs::path(target).parent_path().string(), err))
    Log::Warning("Could not flush the folder of " + path + " (" + std::strerror(err) + ")");
  ChangedIfData(fs::path(target));
  return true;
}

std::string Files::SetAside(const std::string& path) {
  if (Refusal() && InDataDir(fs::path(path))) return {};
  std::string aside = path + ".damaged";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link also counts as a taken name. The
  // search ends at ".damaged-99", which the rename then replaces if it exists.
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < 100; ++n)
    aside = path + ".damaged-" + std::to_string(n);
  const bool moved = ::rename(path.c_str(), aside.c_str()) == 0;
  // Removed when it cannot be renamed, so the next read does not meet the same damaged file.
  if (!moved) fs::remove(path, ec);
  ChangedIfData(fs::path(path));
  return moved ? aside : std::string();
}

int Files::RemoveLeftoverTemporaries(const std::string& dir) {
  const auto removed = RemoveFilesNamed(dir, ".", kTmpSuffix);
  for (const std::string& path : removed) Log::Info("Removed a temporary file left by an interrupted save: " + path);
  return static_cast<int>(removed.size());
}

std::vector<std::string> Files::RemoveFilesNamed(const std::string& dir, const std::string& prefix,
                                                 const std::string& suffix) {
  std::vector<std::string> removed;
  // Another copy's writes in progress are its own.
  if (Refusal() && fs::path(dir).lexically_normal() == fs::path(DataDirRef()).lexically_normal()) return removed;
  std::error_code ec;
  // A folder that cannot be opened gives an empty iteration through ec, and so an empty list.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    // The length test keeps prefix and suffix from overlapping. With "." and ".tmp" a name needs
    // more than 5 characters: ".a.tmp" qualifies, ".tmp" does not.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    std::error_code fileEc;
    if (!entry.is_regular_file(fileEc)) continue;
    if (fs::remove(entry.path(), fileEc)) removed.push_back(entry.path().string());
  }
  return removed;
}

std::optional<uint64_t> Files::FreeBytes(const std::string& path) {
  struct statvfs s {};
  if (::statvfs(path.c_str(), &s) != 0) return std::nullopt;
  // f_bavail counts blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096 are
  // 4096000 bytes. The cast comes first so the product is 64 bits wide.
  return static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
}

bool Files::Delete(const std::string& path) {
  if (Refusal() && InDataDir(fs::path(path))) return false;
  std::error_code ec;
  // remove also returns false when there was nothing to delete, so true means that something went.
  if (!fs::remove(path, ec)) return false;
  ChangedIfData(fs::path(path));
  return true;
}

void Files::SetOnDataChanged(std::function<void()> hook) { s_onDataChanged = std::move(hook); }

// Runs the hook at once on the calling thread; with none set, nothing happens.
void Files::DataChanged() {
  if (s_onDataChanged) s_onDataChanged();
}

bool Files::EnsureDir(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The outcome is judged by whether the folder is there now, since create_directories returns
  // false for one that already existed.
  return fs::is_directory(dir, ec);
}

bool Files::ProbeWritable(const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    why = ec ? ec.message() : "not a folder";
    return false;
  }
  std::string probe = (fs::path(dir) / ".write-probe.tmp").string();
  // O_TRUNC without O_EXCL, so a probe left by an interrupted run does not make this one fail.
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, "x", 1) != 1) {
    // Read before close and unlink, which may overwrite errno.
    why = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

void Files::SetDataWritable(bool writable) { s_dataWritable = writable; }
bool Files::DataWritable() { return s_dataWritable; }

// XDG_DATA_HOME wins, then HOME, then the working directory; an empty variable counts as unset.
// With HOME "/h" and the name "app" the result is "/h/.local/share/app".
std::string Files::DefaultDataDir(const std::string& appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / appName).string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (fs::path(home) / ".local" / "share" / appName).string();
  return (fs::path(".") / appName).string();
}

// FailNextWrites(2, 1) lets one write through, fails the next two and then lets writes pass again.
// A count of 0 clears both counters.
void Files::FailNextWrites(int count, int after) {
  s_failWrites = count;
  s_writesBeforeFailing = count > 0 ? after : 0;
}

Files::Lock Files::LockDataDir() {
  const std::string dir = DataDirRef();
  // A repeated call must not open the file again: flock treats a second open in the same process
  // as a rival and would report our own lock as another's.
  if (s_lockFd >= 0 && s_lockDir == dir) return Lock::Held;
  if (s_lockFd >= 0) ::close(s_lockFd);  // a lock of another folder (tests)
  s_lockFd = -1;
  s_heldByAnother = false;
  // The open below creates the file but not its folder, so the data folder must exist by now.
  const std::string path = DataPath("quiz.lock");
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock needs no write access, so a lock file that can only be read still serves.
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Lock::Unavailable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    // Only EWOULDBLOCK proves that another holder exists. Other errors mean that locking does not
    // work here, and s_heldByAnother stays false so writes are not refused.
    if (err != EWOULDBLOCK) return Lock::Unavailable;
    s_heldByAnother = true;
    return Lock::HeldByAnother;
  }
  s_lockFd = fd;
  s_lockDir = dir;
  return Lock::Held;
}

bool Files::DataHeldByAnother() { return s_heldByAnother; }
void Files::KeepNothingMore(bool stop) { s_keepNothing = stop; }
bool Files::KeepingNothing() { return s_keepNothing; }
void Files::SetDataHeldByAnother(bool held) { s_heldByAnother = held; }

}  // namespace engine
