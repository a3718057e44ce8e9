// The game in a window (or headless for scripts, demos and tests).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/quiz/Driver.h"
#include "app/quiz/Options.h"
#include "app/quiz/SdlFrontend.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessServices.h"

namespace fs = std::filesystem;

namespace {

std::string FindAssets(const app::Options& o, const char* argv0) {
  std::vector<fs::path> candidates;
  if (!o.assetsDir.empty()) candidates.emplace_back(o.assetsDir);
  std::error_code ec;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  candidates.push_back(exe.parent_path() / "assets");
  candidates.push_back(exe.parent_path().parent_path() / "assets");
  candidates.emplace_back(QUIZ_ASSETS_DIR);
  for (auto& c : candidates)
    if (fs::exists(c / "Resources", ec)) return c.string();
  return candidates.front().string();
}

}  // namespace

int main(int argc, char** argv) {
  // Start-up is measured from here to the first presented frame.
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    if (!error.empty()) std::fprintf(stderr, "quiz: %s\n", error.c_str());
    std::fputs(app::UsageText(), error.empty() ? stdout : stderr);
    return error.empty() ? 0 : 2;
  }
  app::Options options = *parsed;

  engine::Log::AddSink(std::make_shared<engine::TerminalLogSink>());
  if (!options.logFile.empty()) {
    auto file = std::make_shared<engine::FileLogSink>(options.logFile);
    if (file->ok())
      engine::Log::AddSink(file);
    else
      engine::Log::Warning("Cannot write the log file " + options.logFile);
  }

  std::string dataDir = options.dataDir.empty() ? engine::Files::DefaultDataDir("picture-quiz") : options.dataDir;
  if (!engine::Files::EnsureDir(dataDir)) {
    engine::Log::Error("Cannot create the data folder " + dataDir);
    return 1;
  }
  engine::Files::SetDataDir(dataDir);
  std::string assets = FindAssets(options, argv[0]);
  engine::Files::SetStreamingDir((fs::path(assets) / "StreamingAssets").string());
  engine::Resources::SetRoot((fs::path(assets) / "Resources").string());
  if (options.seed)
    engine::Random::Seed(*options.seed);
  else
    engine::Random::SeedFromEntropy();
  engine::Settings::Load();

  // Headless runs keep the recorded sound and the scripted network unless a
  // sound driver is asked for explicitly (tests use SDL's disk driver).
  const bool realAudio = !options.headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
  platform::SdlConfig cfg;
  cfg.headless = options.headless;
  cfg.width = options.width;
  cfg.height = options.height;
  cfg.fullscreen = options.fullscreen;
  cfg.offline = options.offline;
  cfg.audio = realAudio;
  cfg.vsync = !options.headless && options.scriptFile.empty() && options.autoplay == 0;

  platform::SdlPlatform sdl;
  if (!sdl.Init(cfg)) {
    engine::Log::Error("Could not open the game's window or renderer.");
    return 1;
  }
  platform::HeadlessServices headlessServices;
  headlessServices.networkUp = !options.offline;
  platform::HeadlessAudio headlessAudio;
  if (options.headless) engine::Application::SetServices(&headlessServices);
  if (!realAudio) engine::Audio::SetBackend(&headlessAudio);

  int status;
  {
    app::SdlFrontend frontend(sdl);
    app::Driver driver(frontend, options, options.headless ? &headlessServices : nullptr, started);
    driver.SetAfterFirstPresent([&sdl] { sdl.OpenDeferredAudio(); });
    status = driver.Run();
  }
  sdl.Shutdown();
  engine::Audio::SetBackend(nullptr);
  engine::Application::SetServices(nullptr);
  return status;
}
