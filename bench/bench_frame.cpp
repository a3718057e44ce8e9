// One frame of the full scene with a question on screen, a popup's
// background spinning and the adverts' banner cycle running: update,
// routines, layout; and the same with the frame's draw list built (no
// backend submits it). Also counts heap allocations per frame and how many
// frames allocate at all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneDraw.h"
#include "game/GameStatics.h"
#include "game/play/AtlasMapping.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/sdl/SdlPlatform.h"
#include "scene/QuizScene.h"

static std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new above allocates with malloc, so free is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

struct World {
  platform::HeadlessAudio audio;
  platform::HeadlessServices services;
  engine::Scene scene;
  std::string dir;

  World() {
    dir = (std::filesystem::temp_directory_path() / "quiz-bench-frame").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Files::SetDataDir(dir);
    engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
    engine::Audio::SetBackend(&audio);
    engine::Application::SetServices(&services);
    engine::Random::Seed(3);
    // A player who answered the consent form before: the adverts run, the
    // banner cycle with them.
    engine::Files::WriteAll(engine::Files::DataPath("consent.json"), R"({"answer": "consent"})");
    scene::BuildQuizScene(scene, scene::SceneValues::Load());
    scene.Awaken();
    engine::Engine::Frame(scene, 1.0f / 60);
    // Leave the start screen; open the exit popup so its background spins.
    scene.Find("Canvas/StartPanel")->SetActive(false);
    scene.Find("Canvas/StartBackdrop")->SetActive(false);
    scene.Find("Canvas/WarningPanel")->SetActive(false);
    scene.Find("Canvas/Shade")->SetActive(true);
    scene.Find("Canvas/ExitPopup")->SetActive(true);
    for (int i = 0; i < 240; ++i) engine::Engine::Frame(scene, 1.0f / 60);  // pop-in done
  }
  ~World() {
    game::ResetGameStatics();
    engine::Audio::SetBackend(nullptr);
    engine::Application::SetServices(nullptr);
    std::filesystem::remove_all(dir);
  }
};

void BM_SteadyFrame(benchmark::State& state) {
  World world;
  long before = g_allocations.load();
  int64_t frames = 0;
  // The layout a renderer asks for: every visible object's box on the canvas.
  float sink = 0;
  auto layout = [&] {
    for (engine::GameObject* o : world.scene.ObjectOrder())
      if (o->activeInHierarchy()) sink += o->rect().WorldBounds().width;
  };
  const std::function<void()> draw = layout;
  int64_t allocating = 0;
  for (auto _ : state) {
    long start = g_allocations.load(std::memory_order_relaxed);
    engine::Engine::Frame(world.scene, 1.0f / 60, draw);
    if (g_allocations.load(std::memory_order_relaxed) != start) ++allocating;
    ++frames;
  }
  benchmark::DoNotOptimize(sink);
  long allocs = g_allocations.load() - before;
  const double n = static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
  // The banner cycle's steps (a banner asked for, taken down, the house
  // banner put up) allocate; every frame between them must not.
  state.counters["allocating_frames_per_minute"] = static_cast<double>(allocating) * 3600.0 / n;
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// The same frames with their draw list built, as a 540 x 960 window would.
void BM_SteadyFrameDrawn(benchmark::State& state) {
  World world;
  engine::SceneDraw draw;
  draw.textures().SetReader(platform::SdlPlatform::ReadPicture);
  size_t vertices = 0;
  const std::function<void()> build = [&] { vertices = draw.Build(world.scene, 540, 960).vertices.size(); };
  // Its pictures decoded and its texts laid out first.
  for (int i = 0; i < 30; ++i) engine::Engine::Frame(world.scene, 1.0f / 60, build);
  long before = g_allocations.load();
  int64_t frames = 0, allocating = 0;
  for (auto _ : state) {
    long start = g_allocations.load(std::memory_order_relaxed);
    engine::Engine::Frame(world.scene, 1.0f / 60, build);
    if (g_allocations.load(std::memory_order_relaxed) != start) ++allocating;
    ++frames;
  }
  const double n = static_cast<double>(std::max<int64_t>(frames, 1));
  state.counters["allocs_per_frame"] = static_cast<double>(g_allocations.load() - before) / n;
  state.counters["allocating_frames_per_minute"] = static_cast<double>(allocating) * 3600.0 / n;
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_SteadyFrameDrawn)->Unit(benchmark::kMicrosecond);

// The look-up every question makes for its picture's sheet.
void BM_AtlasLookup(benchmark::State& state) {
  World world;
  auto* mapping = game::AtlasMapping::Instance;
  // A key whose sheet name is too long for the short-string buffer.
  std::string key = "0";
  for (const auto& [k, atlas] : mapping->atlasById)
    if (atlas.size() > 15) key = k;
  long before = g_allocations.load();
  int64_t lookups = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mapping->GetAtlasForId(key));
    ++lookups;
  }
  long allocs = g_allocations.load() - before;
  state.counters["allocs_per_lookup"] =
      static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(lookups, 1));
}
BENCHMARK(BM_AtlasLookup);

}  // namespace

BENCHMARK_MAIN();
