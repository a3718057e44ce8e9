// The real game's files on real file systems: a full disk (a small tmpfs,
// where the test may mount one), targets that are not regular files, two
// copies on one data folder, and files far larger than any real one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/RunBinary.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;

namespace {

// After the start (and the first launch's warning, which Run answers).
const char* kPlayOneAndLeave =
    "click Canvas/StartPanel/Play\nwait 0.5\nanswer correct\n"
    "wait 2\nclick Canvas/Quiz/TopBar/ExitButton\nwait 0.3\nclick Canvas/ExitPopup/Window/Yes\nwait 0.3\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with(".") && name.ends_with(".tmp")) out.push_back(name);
  }
  return out;
}

class SavesRun : public ::testing::Test {
 protected:
  std::string dir, data;
  void SetUp() override {
    dir = MakeTempDir("saves");
    data = dir + "/data";
  }
  void TearDown() override {
    if (!mounted.empty()) RunProgram({"umount", mounted});
    fs::remove_all(dir);
  }
  RunResult Run(const std::string& script, const std::string& log = "quiz.log") {
    WriteFile(dir + "/script.txt", script);
    return RunQuiz({"--headless", "--offline", "--seed", "3", "--data-dir", data, "--log", dir + "/" + log, "--script",
                    dir + "/script.txt"});
  }
  // The start of a launch: a first launch's warning answered (a later
  // launch has none to answer).
  std::string Launch() const {
    const std::string settings = data + "/settings.json";
    std::error_code ec;
    const bool first = !fs::is_regular_file(settings, ec) || fs::file_size(settings, ec) > (1u << 20) ||
                       ReadFile(settings).find("WarningShown") == std::string::npos;
    return first ? "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\n" : "wait 0.2\n";
  }
  RunResult PlayOneAndLeave(const std::string& then = "", const std::string& log = "quiz.log") {
    return Run(Launch() + kPlayOneAndLeave + then, log);
  }
  std::string Log(const std::string& log = "quiz.log") { return ReadFile(dir + "/" + log); }
  // Answers in the data folder's history, -1 when it cannot be opened.
  int64_t Attempts() {
    static platform::SqliteDatabase sqlite;
    engine::DbStatus s;
    std::string error;
    engine::IDatabaseBackend::OpenOptions o;
    o.readOnly = true;
    o.create = false;
    auto db = sqlite.Open(data + "/history.sqlite3", o, s, error);
    auto q = db ? db->Prepare("SELECT COUNT(*) FROM attempts", s) : nullptr;
    return q && q->Step() == engine::DbStatus::Row ? q->Int(0) : -1;
  }
  std::string Marker() {
    const std::string s = ReadFile(data + "/session.json");
    return s.find("\"open\"") != std::string::npos ? "open" : s.find("\"close\"") != std::string::npos ? "close" : "";
  }
  // A small tmpfs over the data folder, where this user may mount one.
  bool MountSmallDisk(const std::string& size) {
    if (::geteuid() != 0) return false;
    fs::create_directories(data);
    if (RunProgram({"mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", data}).status != 0) return false;
    mounted = data;
    return true;
  }
  // Takes every free byte of the data folder's disk.
  void FillDisk() {
    int fd = ::open((data + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Whatever is less than a block.
    while (::write(fd, "x", 1) > 0) {
    }
    ::close(fd);
  }
  std::string mounted;
};

// What reviewers saw: leaving on a full disk quit with "the questions are
// kept", and the log claimed an earlier copy that never existed.
TEST_F(SavesRun, AFullDiskIsToldBeforeTheGameClosesAndClaimsNoEarlierCopy) {
  if (!MountSmallDisk("1m")) GTEST_SKIP() << "needs root to mount a tmpfs; SaveFailureTest injects the same fault";
  ASSERT_EQ(Run("frames 2\n").status, 0);  // the session and settings files of a first launch
  FillDisk();
  RunResult r = PlayOneAndLeave(
      "click Canvas/SaveFailed/Window/TryAgain\nwait 0.3\nclick Canvas/SaveFailed/Window/Leave\n"
      "wait 0.3\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string log = Log();
  // Told twice (the retry on a disk still full), and left without saving.
  EXPECT_EQ(Count(log, "warning The save failed (the disk is full); the player is asked to try again."), 2u) << log;
  EXPECT_EQ(Count(log, "❌ No se pudo guardar openJsonData.json; no había uno anterior."), 2u);
  EXPECT_EQ(Count(log, "se conserva el anterior"), 0u);
  EXPECT_NE(log.find("The player went on without saving."), std::string::npos);
  // The marker was never pointed at a bank that is not there.
  EXPECT_EQ(Marker(), "close");
  EXPECT_FALSE(fs::exists(data + "/openJsonData.json"));
  EXPECT_EQ(Temporaries(data), std::vector<std::string>{});
  // The answer history could not be used on the full disk either (the
  // start screen says nothing is kept): said once in the log, and nothing
  // of it lost once there is room again.
  EXPECT_EQ(Count(log, "answer history"), 1u) << log;
  fs::remove(data + "/filler");
  EXPECT_EQ(Attempts(), 0);
}

TEST_F(SavesRun, AFullDiskOverAnEarlierSaveKeepsItWholeAndSaysSo) {
  if (!MountSmallDisk("2m")) GTEST_SKIP() << "needs root to mount a tmpfs; SaveFailureTest injects the same fault";
  ASSERT_EQ(PlayOneAndLeave().status, 0);
  ASSERT_EQ(Marker(), "open");
  const std::string bank = ReadFile(data + "/openJsonData.json");
  const std::string session = ReadFile(data + "/session.json");
  FillDisk();
  RunResult r = PlayOneAndLeave("click Canvas/SaveFailed/Window/Leave\nwait 0.3\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string log = Log();
  EXPECT_NE(log.find("❌ No se pudo guardar openJsonData.json; se conserva el anterior."), std::string::npos) << log;
  EXPECT_NE(log.find("The save failed (the disk is full)"), std::string::npos);
  EXPECT_EQ(ReadFile(data + "/openJsonData.json"), bank);
  EXPECT_EQ(ReadFile(data + "/session.json"), session);
  EXPECT_EQ(Temporaries(data), std::vector<std::string>{});
}

// Run as root, a screenshot over /dev/null once made the system's device a
// regular file. Copies of such targets, never the real ones.
TEST_F(SavesRun, AScreenshotNeverReplacesWhatIsNotARegularFile) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& path)> make;  // false: cannot be made here
    fs::file_type type;
    const char* why;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo,
       "it is a FIFO, not a regular file"},
      {"folder", [](const std::string& p) { return fs::create_directory(p); }, fs::file_type::directory,
       "it is a folder, not a regular file"},
      {"socket",
       [](const std::string& p) {
         int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         if (p.size() >= sizeof a.sun_path) return false;
         p.copy(a.sun_path, p.size());
         bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
         ::close(s);  // the socket file stays
         return ok;
       },
       fs::file_type::socket, "it is a socket, not a regular file"},
      // A copy of /dev/null's node, where this user may make one.
      {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; },
       fs::file_type::character, "it is a device, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = dir + "/t-" + c.name;
    if (!c.make(target)) {
      std::printf("(the %s case needs a right this user lacks: skipped)\n", c.name);
      continue;
    }
    RunResult r = Run("frames 2\nscreenshot " + target + "\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Lines(r.output), std::vector<std::string>{"[error] Script line 2: the screenshot " + target +
                                                        " cannot be saved: " + c.why})
        << r.output;
    EXPECT_EQ(fs::symlink_status(target).type(), c.type);
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
  }
}

TEST_F(SavesRun, AScreenshotThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
  const std::string real = dir + "/shots/real.png", link = dir + "/link.png";
  fs::create_directories(dir + "/shots");
  WriteFile(real, "old");
  fs::create_symlink(real, link);
  RunResult r = Run("frames 2\nscreenshot " + link + "\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real).substr(1, 3), "PNG");
  EXPECT_EQ(Temporaries(dir + "/shots"), std::vector<std::string>{});
}

// A data file that is a FIFO is left as it is, with a warning; one that is
// a link is written through it.
TEST_F(SavesRun, DataFilesThatAreNotRegularAreLeftAloneAndLinksAreFollowed) {
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data + "/session.json").c_str(), 0600), 0);
  fs::create_directories(dir + "/elsewhere");
  WriteFile(dir + "/elsewhere/settings.json", "{}");
  fs::create_symlink(dir + "/elsewhere/settings.json", data + "/settings.json");
  RunResult r = PlayOneAndLeave();
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("[warning] Not written: " + data + "/session.json: it is a FIFO, not a regular file"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(fs::symlink_status(data + "/session.json").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(data + "/settings.json"));
  EXPECT_NE(ReadFile(dir + "/elsewhere/settings.json").find("WarningShown"), std::string::npos);
  // The remaining questions are a regular file and were saved.
  EXPECT_TRUE(fs::is_regular_file(data + "/openJsonData.json"));
}

// Two copies on one data folder: the second says so, plays, and writes
// nothing of the first's; once the first is gone the folder saves again.
TEST_F(SavesRun, ASecondCopyOnTheSameDataFolderPlaysWithoutSaving) {
  ASSERT_EQ(Run("frames 2\n").status, 0);

  // The first copy: waits, in real time, far longer than this test takes,
  // and is stopped by it.
  WriteFile(dir + "/first.txt", "realtime on\nwait 100\n");
  Exec first({QUIZ_BINARY, "--headless", "--offline", "--seed", "1", "--data-dir", data, "--log", dir + "/first.log",
              "--script", dir + "/first.txt"},
             {});
  const std::string firstOut = dir + "/first.out";
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(firstOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::alarm(120);
    ::execve(first.argv[0], first.argv.data(), first.envp.data());
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  // Its launch is counted (a write of its own) once it holds the folder.
  for (int i = 0; i < 3000 && ReadFile(dir + "/first.log").find("Sesión número") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_NE(ReadFile(dir + "/first.log").find("Sesión número"), std::string::npos) << ReadFile(firstOut);
  const std::string session = ReadFile(data + "/session.json");
  const std::string settings = ReadFile(data + "/settings.json");

  // Both later copies see the third launch (the second keeps no count),
  // which asks for a rating.
  const std::string rating = "waitfor SdkOverlay/ReviewDialog\nclick SdkOverlay/ReviewDialog/Window/NotNow\n";
  RunResult second = Run(Launch() + rating + kPlayOneAndLeave, "second.log");
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);

  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(Lines(second.output), std::vector<std::string>{"[warning] Progress will not be kept: the game is already "
                                                           "open with the data folder " +
                                                           data + "."});
  EXPECT_NE(Log("second.log").find("Not saved: the game is already open with this data folder."), std::string::npos);
  EXPECT_EQ(ReadFile(data + "/session.json"), session);
  EXPECT_EQ(ReadFile(data + "/settings.json"), settings);
  EXPECT_FALSE(fs::exists(data + "/openJsonData.json"));
  EXPECT_EQ(Temporaries(data), std::vector<std::string>{});
  // Nor is the answer that copy gave in the answer history.
  EXPECT_EQ(Attempts(), 0);

  // The lock went with the first copy. Its third launch asks for a rating.
  RunResult third = Run(
      Launch() + "waitfor SdkOverlay/ReviewDialog\nclick SdkOverlay/ReviewDialog/Window/NotNow\n" + kPlayOneAndLeave,
      "third.log");
  EXPECT_EQ(third.status, 0);
  EXPECT_EQ(Lines(third.output), std::vector<std::string>{}) << third.output;
  EXPECT_EQ(Attempts(), 1);
  EXPECT_EQ(Marker(), "open");
  EXPECT_TRUE(fs::exists(data + "/openJsonData.json"));
}

// Each file the game reads, made 2 GB (sparse): refused by its size with one
// warning, a data file set aside, and the game goes on without reading it.
TEST_F(SavesRun, FilesFarLargerThanAnyRealOneAreSetAsideUnread) {
  const char* files[] = {"session.json", "settings.json", "consent.json", "openJsonData.json"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    fs::remove_all(data);
    fs::create_directories(data);
    // The stored bank is read only when the marker says a game was saved.
    if (std::string(name) == "openJsonData.json")
      WriteFile(data + "/session.json", "[{\"session\": \"open\", \"volumen\": 0.5, \"mute\": false}]");
    const std::string path = data + "/" + name;
    WriteFile(path, "[");
    fs::resize_file(path, uint64_t(2) << 30);
    RunResult r = PlayOneAndLeave();
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> lines = Lines(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_TRUE(lines[0].starts_with("[warning] Set aside " + path + " (it is larger than ")) << lines[0];
    EXPECT_EQ(fs::file_size(path + ".damaged"), uint64_t(2) << 30);
    // Played on: the one question answered is saved.
    EXPECT_EQ(Marker(), "open");
  }
  // None of those runs held the file in memory.
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 1 << 20) << "KB";
}

// "Delete my data" in the real game: what it kept is gone, closing it
// saves nothing again, and the next launch is a first one.
TEST_F(SavesRun, DeletedDataStaysDeletedAndTheNextLaunchIsAFirstOne) {
  ASSERT_EQ(PlayOneAndLeave().status, 0);
  ASSERT_EQ(Marker(), "open");
  RunResult r = Run(Launch() +
                    "click Canvas/StartPanel/InfoButton\nclick Canvas/InfoPanel/Window/DeleteData\n"
                    "click Canvas/DeleteData/Window/Ask/Yes\nwait 0.2\nclick Canvas/DeleteData/Window/CloseGame\n");
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, std::vector<std::string>{"quiz.lock"}) << Log();
  EXPECT_NE(Log().find("The player's data was deleted at their request"), std::string::npos);
  RunResult next = Run("wait 0.2\nwaitfor Canvas/WarningPanel\nquit\n", "next.log");
  EXPECT_EQ(next.status, 0) << next.output;
}

}  // namespace
