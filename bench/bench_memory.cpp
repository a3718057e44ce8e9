// Memory of a long windowed session: the real game in a window of an X
// server of the benchmark's own, a bot answering 200 questions. The game
// reports its resident memory, its peak and its live textures (sheets and
// text blocks) at the first frame and every 50 questions; this program
// reads those lines.
// Goals: peak after 200 questions <= RSS at the first frame + 40 MB, and
// live textures after 200 questions no more than at 50 (flat).
// Videos are decoded by a helper process, which says how much it used as
// it closes: the most any helper used and how many ran are kept beside the
// game's own figures, for reference.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "e2e/Xvfb.h"

namespace fs = std::filesystem;

namespace {

constexpr int kQuestions = 200;
constexpr double kGrowthGoalMb = 40;

struct Report {
  double rss = -1, peak = -1;
  int textures = -1;
};

void BM_LongWindowedSession(benchmark::State& state) {
  Xvfb x;
  if (x.display().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  fs::path dir = fs::temp_directory_path() / ("quiz-memory-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  const std::regex line(
      R"(Memory (at the first frame|after (\d+) questions|at the end): RSS ([\d.]+) MB, peak ([\d.]+) MB; live textures (\d+))");
  const std::regex helperLine(R"(The video helper used (\d+) MB at most)");
  for (auto _ : state) {
    // Only paths the benchmark made itself go into the command.
    std::string cmd = "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + QUIZ_BIN +
                      "' --verbose --offline --seed 7 --autoplay " + std::to_string(kQuestions) + " --data-dir '" +
                      (dir / "data").string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
      state.SkipWithError("could not start the game");
      break;
    }
    Report first, at50, last;
    double maxPeak = 0, helperPeak = 0;
    int helpers = 0;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, p)) {
      std::cmatch m;
      if (std::regex_search(buf, m, helperLine)) {
        ++helpers;
        helperPeak = std::max(helperPeak, std::atof(m[1].first));
        continue;
      }
      if (!std::regex_search(buf, m, line)) continue;
      Report r{std::atof(m[3].first), std::atof(m[4].first), std::atoi(m[5].first)};
      maxPeak = std::max(maxPeak, r.peak);
      if (m[1].str() == "at the first frame") first = r;
      if (m[2].matched && std::atoi(m[2].first) / 50 == 1 && at50.textures < 0) at50 = r;
      last = r;
    }
    int status = pclose(p);
    if (status != 0 || first.rss < 0 || at50.textures < 0) {
      state.SkipWithError(("the game did not report its memory (status " + std::to_string(status) + ")").c_str());
      break;
    }
    state.counters["first_frame_rss_mb"] = first.rss;
    state.counters["peak_mb"] = maxPeak;
    state.counters["growth_mb"] = maxPeak - first.rss;
    state.counters["growth_goal_met"] = maxPeak - first.rss <= kGrowthGoalMb ? 1 : 0;
    state.counters["textures_first"] = first.textures;
    state.counters["textures_at_50"] = at50.textures;
    state.counters["textures_end"] = last.textures;
    state.counters["textures_flat"] = last.textures <= at50.textures ? 1 : 0;
    state.counters["video_helpers"] = helpers;
    state.counters["video_helper_peak_mb"] = helperPeak;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_LongWindowedSession)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
