// Start-up of the game next to a bare SDL program that only opens a window
// and presents one cleared frame. Each run is a fresh process. Both programs
// write one line ("... First frame presented after N ms") right after their
// first present; the time measured is from fork to that line's arrival on
// the pipe. Fork to exit (teardown included) is kept as a second figure, and
// peak memory (max RSS from wait4).
// Goals: game <= 1.6 x bare in time to first frame (the start-up tricks of
// 1.2x, a thread building the scene beside the GL driver's start among them,
// went for simplicity), game <= bare + 60 MB in
// memory.
// Windowed runs use an X server of the benchmark's own, so the window path
// is real; the headless runs use SDL's dummy video driver. The time goal is
// judged on the window programs launched by turns (see RunPaired).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Xvfb.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 20;
constexpr int kPairs = 30;
constexpr double kTimeGoal = 1.6;   // game / bare
constexpr double kMemoryGoal = 60;  // MB over bare

// The binaries are found where the build put them, else next to this one.
std::string FindBinary(const char* built, const char* name) {
  std::error_code ec;
  if (fs::exists(built, ec)) return built;
  fs::path self = fs::canonical("/proc/self/exe", ec).parent_path();
  for (const fs::path& p : {self / name, self.parent_path() / name})
    if (fs::exists(p, ec)) return p.string();
  return built;
}

const std::string& QuizBinary() {
  static const std::string path = FindBinary(QUIZ_BIN, "quiz");
  return path;
}

const std::string& BareBinary() {
  static const std::string path = FindBinary(BARE_WINDOW_BIN, "bare_window");
  return path;
}

// One X server for every windowed run.
Xvfb& Server() {
  static Xvfb server;
  return server;
}

constexpr const char* kFirstFrameMarker = "First frame presented after ";

struct RunResult {
  bool ok = false;
  std::string why;
  double firstFrameMs = -1;  // fork to the first-frame line; -1: no such line
  double selfMs = -1;        // what the program itself reported
  double exitMs = 0;         // fork to exit
  double maxRssMb = 0;
  std::string output;  // stdout and stderr, when asked for
};

// The parent's environment without anything that picks a display or driver,
// plus the variant's own settings.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string kv = *e;
    bool drop = false;
    for (const char* key : {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=", "ASAN_OPTIONS="})
      drop = drop || kv.rfind(key, 0) == 0;
    if (!drop) env.push_back(kv);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One process from fork to exit, its stdout and stderr on a pipe that is
// read as it comes, so the first-frame line is timed when it arrives.
RunResult RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     bool keepOutput = false) {
  // Everything the child needs is built before the clock starts.
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  RunResult r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.why = std::string("pipe: ") + std::strerror(errno);
    return r;
  }
  double start = NowMs();
  pid_t pid = fork();
  if (pid < 0) {
    r.why = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return r;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  std::string line;
  char buf[4096];
  while (true) {
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    double now = NowMs();
    if (keepOutput) r.output.append(buf, static_cast<size_t>(n));
    if (r.firstFrameMs >= 0) continue;
    for (ssize_t i = 0; i < n && r.firstFrameMs < 0; ++i) {
      if (buf[i] != '\n') {
        line += buf[i];
        continue;
      }
      if (auto at = line.find(kFirstFrameMarker); at != std::string::npos) {
        r.firstFrameMs = now - start;
        r.selfMs = std::atof(line.c_str() + at + std::strlen(kFirstFrameMarker));
      }
      line.clear();
    }
  }
  close(fds[0]);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  r.exitMs = NowMs() - start;
  r.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KB on Linux
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    r.ok = true;
  } else if (WIFEXITED(status)) {
    r.why = argv[0] + " exited with " + std::to_string(WEXITSTATUS(status));
  } else {
    r.why = argv[0] + " died of signal " + std::to_string(WTERMSIG(status));
  }
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  if (n == 0) return 0;
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figures {
  double firstMs = -1;  // median to the first frame; -1: no frame
  double exitMs = 0;    // median to exit
  double peakMb = 0;
  std::string driver;
};

// Results by variant name, for the table printed after the benchmarks.
std::map<std::string, Figures>& Results() {
  static std::map<std::string, Figures> results;
  return results;
}

// The "Video: ..." line of the game or the "bare_window: ..." line.
std::string DriverLine(const std::string& output) {
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    auto at = line.find("Video: ");
    if (at != std::string::npos) return line.substr(at + 7);
    at = line.find("bare_window: ");
    if (at != std::string::npos) return line.substr(at + 13, line.find(';') - at - 13);
  }
  return "?";
}

struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("quiz-startup-" + std::to_string(std::random_device{}()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// One way of starting a program. The game's arguments get its data folder
// (and a screenshot path) appended; env is added to the cleaned environment.
struct Variant {
  const char* name;
  bool game;
  bool window;  // in the X server, else on SDL's dummy video driver
  std::vector<std::string> args;
  std::vector<std::string> env;
};

// window: the game as a player starts it. "audio dummy": the same with SDL's
// dummy sound driver, so a machine without a sound device does not pay for
// the failed open and the fallback (which now comes after the first frame).
// "no frame": start and exit only, so it has no first frame and counts only
// to exit. --headless skips drawing frames nobody reads back; --screenshot
// draws one and saves it before presenting it.
const std::vector<Variant>& Variants() {
  static const std::vector<Variant> variants = {
      {"bare window", false, true, {}, {}},
      {"game window", true, true, {"--frames", "1"}, {}},
      {"game window, audio dummy", true, true, {"--frames", "1"}, {"SDL_AUDIODRIVER=dummy"}},
      {"game window, no frame", true, true, {"--frames", "0"}, {}},
      {"bare headless", false, false, {}, {}},
      {"game headless", true, false, {"--headless", "--frames", "1"}, {}},
      {"game headless, drawn", true, false, {"--headless", "--screenshot"}, {}},
  };
  return variants;
}

// A variant made ready to launch: its command, its environment, and what
// its first (warming) launch told.
struct Launch {
  TempDir tmp;
  std::vector<std::string> argv, env;
  std::string driver;
  bool framed = false;
};

// False, with the reason in `why`, when the variant cannot run here.
bool Prepare(const Variant& v, Launch& l, std::string& why) {
  std::vector<std::string> extra = v.env;
  if (v.window) {
    const std::string& display = Server().display();
    if (display.empty()) {
      why = "Xvfb did not start";
      return false;
    }
    extra.push_back("DISPLAY=" + display);
  } else {
    extra.push_back("SDL_VIDEODRIVER=dummy");
  }
  l.argv = {v.game ? QuizBinary() : BareBinary()};
  l.argv.insert(l.argv.end(), v.args.begin(), v.args.end());
  if (!l.argv.empty() && l.argv.back() == "--screenshot") l.argv.push_back((l.tmp.path / "shot.png").string());
  if (v.game) {
    // The first-frame line is an information line.
    l.argv.push_back("--verbose");
    l.argv.push_back("--data-dir");
    l.argv.push_back((l.tmp.path / "data").string());
  }
  l.env = ChildEnvironment(extra);
  // The first launch writes the game's data folder and warms the file cache;
  // the runs measured are the launches after it.
  RunResult warm = RunProcess(l.argv, l.env, true);
  if (!warm.ok) {
    why = warm.why + "\n" + warm.output;
    return false;
  }
  l.driver = DriverLine(warm.output);
  if (v.window && l.driver.rfind("x11", 0) != 0) {
    why = "not in the X server's window: " + l.driver;
    return false;
  }
  l.framed = warm.firstFrameMs >= 0;
  return true;
}

void RunVariant(benchmark::State& state, const Variant& v) {
  Launch l;
  std::string why;
  if (!Prepare(v, l, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Figures f;
  f.driver = l.driver;
  const bool framed = l.framed;
  std::vector<double> first, self, exit, mb;
  for (auto _ : state) {
    RunResult r = RunProcess(l.argv, l.env);
    if (!r.ok) {
      state.SkipWithError(r.why.c_str());
      return;
    }
    if (framed && r.firstFrameMs < 0) {
      state.SkipWithError("no first-frame line");
      return;
    }
    state.SetIterationTime((framed ? r.firstFrameMs : r.exitMs) / 1e3);
    if (framed) {
      first.push_back(r.firstFrameMs);
      self.push_back(r.selfMs);
    }
    exit.push_back(r.exitMs);
    mb.push_back(r.maxRssMb);
  }
  if (framed) {
    f.firstMs = Median(first);
    state.counters["first_ms"] = f.firstMs;
    state.counters["first_min_ms"] = *std::min_element(first.begin(), first.end());
    state.counters["first_max_ms"] = *std::max_element(first.begin(), first.end());
    state.counters["self_ms"] = Median(self);  // the program's own figure, from the top of main
  }
  f.exitMs = Median(exit);
  f.peakMb = *std::max_element(mb.begin(), mb.end());
  state.counters["exit_ms"] = f.exitMs;
  state.counters["rss_MB"] = Median(mb);
  state.counters["peak_MB"] = f.peakMb;
  state.SetLabel(f.driver);
  Results()[v.name] = f;
}

// The two window programs launched by turns, the order swapped every pair,
// so a machine that speeds up or slows down during the benchmark moves both
// alike: the ratio judged is the median of the pairs' ratios. The blocks of
// runs above, one program after the other, can drift apart by 10% and more
// on a shared machine.
struct Paired {
  double ratio = -1, bareMs = 0, gameMs = 0;
};
Paired& PairedResult() {
  static Paired p;
  return p;
}

void RunPaired(benchmark::State& state) {
  Launch bare, game;
  std::string why;
  if (!Prepare(Variants()[0], bare, why) || !Prepare(Variants()[1], game, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> ratios, bareMs, gameMs;
  bool gameFirst = false;
  for (auto _ : state) {
    RunResult b, g;
    if (gameFirst) g = RunProcess(game.argv, game.env);
    b = RunProcess(bare.argv, bare.env);
    if (!gameFirst) g = RunProcess(game.argv, game.env);
    gameFirst = !gameFirst;
    if (!b.ok || !g.ok || b.firstFrameMs <= 0 || g.firstFrameMs < 0) {
      state.SkipWithError((b.ok ? g.why : b.why).c_str());
      return;
    }
    state.SetIterationTime(g.firstFrameMs / 1e3);
    ratios.push_back(g.firstFrameMs / b.firstFrameMs);
    bareMs.push_back(b.firstFrameMs);
    gameMs.push_back(g.firstFrameMs);
  }
  Paired& p = PairedResult();
  p.ratio = Median(ratios);
  p.bareMs = Median(bareMs);
  p.gameMs = Median(gameMs);
  state.counters["ratio"] = p.ratio;
  state.counters["bare_ms"] = p.bareMs;
  state.counters["game_ms"] = p.gameMs;
}

// Registered by hand so the names read like the table below.
void RegisterAll() {
  for (const Variant& v : Variants()) {
    std::string name = std::string("Startup/") + v.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    name.erase(std::remove(name.begin(), name.end(), ','), name.end());
    benchmark::RegisterBenchmark(name.c_str(), [&v](benchmark::State& s) { RunVariant(s, v); })
        ->Iterations(kRuns)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("Startup/paired_bare_and_game_window", RunPaired)
      ->Iterations(kPairs)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void PrintVerdicts() {
  const auto& res = Results();
  struct Pair {
    const char* bare;
    const char* game;
  };
  const Pair pairs[] = {{"bare window", "game window"},
                        {"bare window", "game window, audio dummy"},
                        {"bare window", "game window, no frame"},
                        {"bare headless", "game headless"},
                        {"bare headless", "game headless, drawn"}};
  auto table = [&](bool firstFrame) {
    bool any = false;
    for (const Pair& p : pairs) {
      auto b = res.find(p.bare), g = res.find(p.game);
      if (b == res.end() || g == res.end()) continue;
      const Figures &bf = b->second, &gf = g->second;
      double bms = firstFrame ? bf.firstMs : bf.exitMs, gms = firstFrame ? gf.firstMs : gf.exitMs;
      if (bms < 0 || gms < 0) continue;
      if (!any) {
        if (firstFrame) {
          std::printf("\nTo the first presented frame (fork to its line), median of %d runs; peak memory, highest.\n",
                      kRuns);
          std::printf("Goals: time game <= %.2f x bare, memory game <= bare + %.0f MB.\n", kTimeGoal, kMemoryGoal);
          std::printf("%-26s %8s %8s %7s %5s  %8s %8s %7s %5s\n", "game variant", "bare ms", "game ms", "ratio", "",
                      "bare MB", "game MB", "extra", "");
        } else {
          std::printf("\nTo exit (teardown included), median of %d runs; for reference, no goal.\n", kRuns);
          std::printf("%-26s %8s %8s %7s\n", "game variant", "bare ms", "game ms", "ratio");
        }
        any = true;
      }
      double ratio = bms > 0 ? gms / bms : 0;
      if (firstFrame) {
        double extra = gf.peakMb - bf.peakMb;
        std::printf("%-26s %8.1f %8.1f %6.2fx %5s  %8.1f %8.1f %+7.1f %5s\n", p.game, bms, gms, ratio,
                    ratio <= kTimeGoal ? "ok" : "OVER", bf.peakMb, gf.peakMb, extra,
                    extra <= kMemoryGoal ? "ok" : "OVER");
      } else {
        std::printf("%-26s %8.1f %8.1f %6.2fx\n", p.game, bms, gms, ratio);
      }
    }
  };
  table(true);
  table(false);
  if (const Paired& p = PairedResult(); p.ratio > 0)
    std::printf(
        "\nThe goal's verdict, from %d pairs launched by turns (median of the pairs' ratios):\n"
        "game window %.1f ms, bare window %.1f ms (medians): %.2fx %s (goal <= %.2fx)\n",
        kPairs, p.gameMs, p.bareMs, p.ratio, p.ratio <= kTimeGoal ? "ok" : "OVER", kTimeGoal);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
  std::fprintf(stderr, "bench_startup: not a plain Release build; the figures are not the shipped game's.\n");
#endif
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  PrintVerdicts();
  benchmark::Shutdown();
  return 0;
}
