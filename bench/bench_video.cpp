// The promo video at 540x960. Main-thread cost of one shown frame (the new
// picture uploaded into the render surface and the frame drawn), on our
// rasteriser (argument 1, the headless default), SDL's software renderer
// (0) and, with a display, a real window (2; run under xvfb-run it is
// llvmpipe's OpenGL); the decoding thread's rate on one core, frames missed;
// the memory a whole playback adds. The last two for the decoder in this
// process (argument 0) and in the game's helper process (1), whose memory
// is its own and is not counted here.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MemoryProbe.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/Video.h"
#include "platform/media/FfmpegVideo.h"
#include "platform/media/VideoProcess.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

std::string Promo() { return std::string(QUIZ_ASSETS_DIR) + "/StreamingAssets/VideoPromo/promo-ES.mp4"; }

// The backend of the argument: 0 decodes in this process, 1 in the helper.
std::unique_ptr<engine::IVideoBackend> Backend(int64_t helper) {
  if (helper) {
    platform::VideoProcess::Options o;
    o.helperPaths = {QUIZ_VIDEO_HELPER};
    o.strictTiming = true;
    return std::make_unique<platform::VideoProcess>(o);
  }
  platform::FfmpegVideo::Options o;
  o.strictTiming = true;
  return std::make_unique<platform::FfmpegVideo>(o);
}

std::unique_ptr<engine::IVideoStream> OpenPromo(engine::IVideoBackend& backend, std::string& error) {
  std::unique_ptr<engine::IVideoStream> stream;
  bool answered = false;
  backend.Open(Promo(), [&](std::unique_ptr<engine::IVideoStream> s, const std::string& e) {
    stream = std::move(s);
    error = e;
    answered = true;
  });
  while (!answered) engine::MainThreadQueue::Drain();
  return stream;
}

// Every picture of the promo, decoded beforehand.
std::vector<std::shared_ptr<const engine::PixelImage>> DecodeAll() {
  platform::FfmpegVideo::Options o;
  o.strictTiming = true;
  platform::FfmpegVideo video(o);
  std::string error;
  auto stream = video.OpenNow(Promo(), error);
  std::vector<std::shared_ptr<const engine::PixelImage>> frames;
  if (!stream) return frames;
  for (double t = 0; t < stream->length(); t += 1.0 / 30)
    if (auto f = stream->FrameAt(t)) frames.push_back(f);
  return frames;
}

struct VideoScene {
  engine::Scene scene;
  engine::RenderTexture surface{540, 960};
  engine::Image* image = nullptr;
  VideoScene() {
    engine::GameObject* o = scene.CreateObject("Video");
    o->rect().Stretch();
    image = o->AddComponent<engine::Image>();
    image->sprite = surface.sprite();
    image->preserveAspect = true;
    // A countdown and a close button over it, as the panel has.
    engine::GameObject* t = scene.CreateObject("Countdown");
    t->rect().Anchor({0, 1}, {120, -95}, {170, 92});
    auto* text = t->AddComponent<engine::Text>();
    text->text = "12s";
    text->fontSize = 50;
    scene.Awaken();
  }
};

void BM_VideoFrameOnTheMainThread(benchmark::State& state) {
  engine::Log::ClearSinks();
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  auto frames = DecodeAll();
  if (frames.empty()) {
    state.SkipWithError("the promo does not decode");
    return;
  }
  platform::SdlPlatform sdl;
  platform::SdlConfig cfg;
  cfg.headless = state.range(0) != 2;
  cfg.vsync = false;
  cfg.audio = false;
  if (!cfg.headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display for a window");
    return;
  }
  if (!sdl.Init(cfg)) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  {
    VideoScene vs;
    size_t i = 0;
    for (auto _ : state) {
      vs.surface.Show(frames[i++ % frames.size()]);
      engine::Engine::Frame(vs.scene, 1.0f / 30, [&] { sdl.Render(vs.scene); });
      sdl.Present();
    }
    state.counters["pictures"] = static_cast<double>(frames.size());
  }
  sdl.Shutdown();
}
BENCHMARK(BM_VideoFrameOnTheMainThread)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The decoding thread and the caller share one core; every picture due at
// 30 a second must come out.
void BM_DecodeOnOneCore(benchmark::State& state) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(0, &one);
  cpu_set_t before;
  sched_getaffinity(0, sizeof before, &before);
  sched_setaffinity(0, sizeof one, &one);  // threads made from here inherit it
  auto video = Backend(state.range(0));
  double shown = 0, due = 0, seconds = 0;
  for (auto _ : state) {
    std::string error;
    auto stream = OpenPromo(*video, error);
    if (!stream) {
      state.SkipWithError(error.c_str());
      break;
    }
    const double len = stream->length();
    for (double t = 0; t + 1e-9 < len - 1.0 / 30; t += 1.0 / 30) {
      due += 1;
      if (stream->FrameAt(t)) shown += 1;
    }
    seconds += len;
  }
  sched_setaffinity(0, sizeof before, &before);
  state.counters["fps"] = benchmark::Counter(shown, benchmark::Counter::kIsRate);
  state.counters["missed"] = due - shown;
  state.counters["videoSeconds"] = seconds;
}
BENCHMARK(BM_DecodeOnOneCore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole playback through the player, drawn, with its surface: how much
// memory it adds at its peak.
void BM_PlaybackMemory(benchmark::State& state) {
  engine::Log::ClearSinks();
  engine::Resources::SetRoot(std::string(QUIZ_ASSETS_DIR) + "/Resources");
  platform::SdlPlatform sdl;
  platform::SdlConfig cfg;
  cfg.headless = true;
  cfg.audio = false;
  if (!sdl.Init(cfg)) {
    state.SkipWithError("no SDL renderer");
    return;
  }
  double added = 0;
  {
    auto video = Backend(state.range(0));
    engine::Video::SetBackend(video.get());
    for (auto _ : state) {
      const double base = ResidentMB();
      PeakSampler peak;
      {
        VideoScene vs;
        auto* vp = vs.image->gameObject()->AddComponent<engine::VideoPlayer>();
        vp->targetTexture = &vs.surface;
        vp->url = Promo();
        vp->Play();
        while (!vp->isPrepared()) engine::Engine::Frame(vs.scene, 0);
        while (vp->isPlaying()) {
          engine::Engine::Frame(vs.scene, 1.0f / 60, [&] { sdl.Render(vs.scene); });
          sdl.Present();
        }
      }
      added = std::max(added, peak.Stop() - base);
    }
    engine::Video::SetBackend(nullptr);
  }
  state.counters["addedMB"] = added;
  sdl.Shutdown();
}
BENCHMARK(BM_PlaybackMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
