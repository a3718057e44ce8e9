// The game at rest, in a window of an X server of the benchmark's own: the
// frames a second it draws and the share of a core it uses on the start
// screen (which moves), with that window unfocused, on a question waiting
// for its answer (only the falling background moves), and hidden. Frames
// are counted from the game's own log: hiding the window logs the frame it
// rests at, showing it the frame it goes on from.
// Goals: hidden <= 1 % of a core; unfocused and background-only <= 30 fps
// (the counts are exact, the times they are divided by within a few ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/CloseWindow.h"
#include "e2e/Xvfb.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSeconds = 3;

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Seconds of CPU the process used so far, all its threads.
double CpuSeconds(pid_t pid) {
  std::string stat = Read("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream in(stat.substr(stat.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

class Game {
 public:
  // On the start screen, or on the first question waiting for its answer.
  Game(const std::string& display, const fs::path& dir, bool question) : m_display(display), m_log(dir / "game.log") {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwait 0.3\n"
                                      << (question ? "click Canvas/StartPanel/Play\nwait 1\n" : "") << "play\n";
    const std::string bin = QUIZ_BIN, data = (dir / "data").string(), script = (dir / "script.txt").string(),
                      log = m_log.string(), env = "DISPLAY=" + display;
    m_pid = fork();
    if (m_pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      putenv(const_cast<char*>(env.c_str()));
      putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
      execl(bin.c_str(), bin.c_str(), "--offline", "--seed", "3", "--data-dir", data.c_str(), "--script",
            script.c_str(), "--log", log.c_str(), nullptr);
      _exit(127);
    }
  }
  ~Game() {
    CloseWindowOf(m_display, m_pid);
    for (int i = 0; i < 200 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  pid_t pid() const { return m_pid; }
  // The count of `marker` lines reaches `count`; false after 30 s.
  bool WaitFor(const std::string& marker, size_t count = 1) {
    for (int i = 0; i < 6000; ++i) {
      const std::string text = Read(m_log);
      size_t n = 0;
      for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) ++n;
      if (n >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Hides the window (show: and shows it again) and reads the frame it
  // rested at; -1 when it did not say.
  long Frame(bool show) {
    ++m_cycles;
    MapWindowOf(m_display, m_pid, false);
    if (!WaitFor("Window hidden: the game rests at frame ", m_cycles)) return -1;
    const std::string text = Read(m_log);
    const std::string marker = "Window hidden: the game rests at frame ";
    const long frame = std::atol(text.c_str() + text.rfind(marker) + marker.size());
    if (show) {
      MapWindowOf(m_display, m_pid, true);
      if (!WaitFor("Window shown: the game goes on from frame ", m_cycles)) return -1;
    }
    return frame;
  }
  // Frames a second and share of a core over kSeconds, as things are: from
  // the moment it shows again to the moment it is hidden.
  void Measure(double& fps, double& cpu) {
    using clock = std::chrono::steady_clock;
    const long f0 = Frame(true);
    const auto t0 = clock::now();
    const double c0 = CpuSeconds(m_pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    const double c1 = CpuSeconds(m_pid);
    const double seconds = std::chrono::duration<double>(clock::now() - t0).count();
    const long f1 = Frame(true);
    fps = f0 < 0 || f1 < 0 ? -1 : double(f1 - f0) / seconds;
    cpu = (c1 - c0) / kSeconds * 100;
  }

  std::string m_display;
  fs::path m_log;
  pid_t m_pid = -1;
  size_t m_cycles = 0;
};

void BM_GameAtRest(benchmark::State& state) {
  Xvfb x;
  if (x.display().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  fs::path dir = fs::temp_directory_path() / ("quiz-rest-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  for (auto _ : state) {
    double fps = 0, cpu = 0;
    {
      Game game(x.display(), dir / "question", true);
      if (!game.WaitFor("Script: the player takes over")) {
        state.SkipWithError("the game did not start");
        break;
      }
      game.Measure(fps, cpu);
      state.counters["question_fps"] = fps;
      state.counters["question_cpu_pct"] = cpu;
    }
    Game game(x.display(), dir / "start", false);
    if (!game.WaitFor("Script: the player takes over")) {
      state.SkipWithError("the game did not start");
      break;
    }
    game.Measure(fps, cpu);
    state.counters["start_fps"] = fps;
    state.counters["start_cpu_pct"] = cpu;
    FocusWindowOf(x.display(), game.pid(), true);
    FocusWindowOf(x.display(), game.pid(), false);
    game.Measure(fps, cpu);
    state.counters["unfocused_fps"] = fps;
    state.counters["unfocused_cpu_pct"] = cpu;
    FocusWindowOf(x.display(), game.pid(), true);
    // Hidden, for as long as the others ran.
    MapWindowOf(x.display(), game.pid(), false);
    game.WaitFor("Window hidden: the game rests at frame ", ++game.m_cycles);
    const double c0 = CpuSeconds(game.pid());
    std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
    const double c1 = CpuSeconds(game.pid());
    MapWindowOf(x.display(), game.pid(), true);
    game.WaitFor("Window shown: the game goes on from frame ", game.m_cycles);
    state.counters["hidden_cpu_pct"] = (c1 - c0) / kSeconds * 100;
    state.counters["goals_met"] = state.counters["hidden_cpu_pct"] <= 1 && state.counters["unfocused_fps"] <= 30.5 &&
                                  state.counters["question_fps"] <= 30.5;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_GameAtRest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
