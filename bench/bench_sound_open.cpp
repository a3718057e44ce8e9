// The second frame of the game's window on a machine with no sound device,
// next to a bare SDL program's second frame. The game opens its sound
// device right after its first frame; with no device the open fails (the
// first ALSA probe of a process reads its whole configuration: some 100 ms)
// and falls back to the silent driver. Done on the worker pool, that open
// holds up no frame.
//
// Each figure is a fresh process (this program again, with --one), as the
// probe is slow only once a process; the variants run by turns under an X
// server of the benchmark's own. The scene is empty: what is compared is
// the sound device's part, not the drawing.
// Goal: game <= 1.2 x bare (medians). For scale: the game with no sound at
// all (game_over_no_sound is what the device's open adds), and with the
// device opened on the main thread as it was before.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/Xvfb.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/SdlPlatform.h"

extern char** environ;

namespace {

constexpr double kGoal = 1.2;
constexpr int kRuns = 15;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

// SDL, a window like the game's, one frame shown; the second one timed.
double BareSecondFrame() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  double ms = -1;
  if (renderer) {
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto t = Clock::now();
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ms = Ms(t);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return ms;
}

enum class Sound { Pool, MainThread, None };

// The game's platform: frame one, then the sound device's open and frame
// two, timed.
double GameSecondFrame(Sound sound) {
  engine::Log::ClearSinks();
  platform::SdlPlatform sdl;
  platform::SdlConfig cfg;
  cfg.vsync = false;
  cfg.audio = sound != Sound::None;
  if (!sdl.Init(cfg)) return -1;
  engine::Scene scene;
  auto frame = [&] {
    engine::Engine::Frame(scene, 1 / 60.0f, [&] { sdl.Render(scene); });
    sdl.Present();
  };
  frame();
  const auto t = Clock::now();
  if (sound == Sound::MainThread)
    sdl.audio().Open();
  else
    sdl.OpenDeferredAudio();
  frame();
  const double ms = Ms(t);
  sdl.Shutdown();  // waits for the open
  return ms;
}

// One figure from a fresh copy of this program; -1 when it failed.
double RunOne(const char* variant) {
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), const_cast<char*>("--one"), const_cast<char*>(variant), nullptr};
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], 1);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);  // ALSA's and SDL's own lines
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, self.c_str(), &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  std::string text;
  char buf[256];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(out[0]);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text.c_str()) : -1;
}

void BM_SecondFrameWithoutSoundDevice(benchmark::State& state) {
  static Xvfb server;
  if (server.display().empty()) {
    state.SkipWithError("no X server");
    return;
  }
  setenv("DISPLAY", server.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");  // the machine's own: no device here
  std::vector<double> bare, game, none, mainThread;
  for (auto _ : state) {
    for (int i = 0; i < kRuns; ++i) {
      bare.push_back(RunOne("bare"));
      game.push_back(RunOne("pool"));
      none.push_back(RunOne("none"));
      mainThread.push_back(RunOne("main"));
    }
    state.SetIterationTime(Median(game) / 1000);
  }
  if (std::min({Median(bare), Median(game), Median(none), Median(mainThread)}) < 0) {
    state.SkipWithError("a run failed");
    return;
  }
  const double ratio = Median(game) / Median(bare);
  state.counters["bare_ms"] = Median(bare);
  state.counters["game_ms"] = Median(game);
  state.counters["game_no_sound_ms"] = Median(none);
  state.counters["open_on_main_thread_ms"] = Median(mainThread);
  state.counters["game_over_bare"] = ratio;
  state.counters["game_over_no_sound"] = Median(game) / Median(none);
  state.counters["goal_met"] = ratio <= kGoal ? 1 : 0;
}
BENCHMARK(BM_SecondFrameWithoutSoundDevice)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
    const std::string v = argv[2];
    const double ms = v == "bare"   ? BareSecondFrame()
                      : v == "pool" ? GameSecondFrame(Sound::Pool)
                      : v == "none" ? GameSecondFrame(Sound::None)
                                    : GameSecondFrame(Sound::MainThread);
    std::printf("%.3f\n", ms);
    return ms < 0 ? 1 : 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
