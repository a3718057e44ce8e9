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
#include "engine/Clipboard.h"
#include "engine/Files.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Video.h"
#include "engine/WallClock.h"
#include "engine/Web.h"
#include "game/history/HistoryQueries.h"
#include "game/history/HistoryStore.h"
#include "game/panels/LanguageSetting.h"
#include "game/state/BankJson.h"
#include "platform/clipboard/RecordingClipboard.h"
#include "platform/clipboard/SdlClipboard.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/media/VideoProcess.h"
#include "platform/net/CurlWeb.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace fs = std::filesystem;

namespace {

// The folder holding Resources/ and StreamingAssets/: the one asked for, or
// beside the program (build tree), or where an install puts it. Empty, with
// the reason in `why`, when there is none.
std::string FindAssets(const app::Options& o, const char* argv0, std::string& why) {
  std::error_code ec;
  if (!o.assetsDir.empty()) {
    if (!fs::is_directory(o.assetsDir, ec))
      why = "The assets folder " + o.assetsDir + " does not exist.";
    else if (!fs::is_directory(fs::path(o.assetsDir) / "Resources", ec))
      why = "The assets folder " + o.assetsDir + " has no Resources folder in it.";
    else
      return o.assetsDir;
    return {};
  }
  std::vector<fs::path> candidates;
  fs::path exe = fs::canonical("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  candidates.push_back(exe.parent_path() / "assets");
  candidates.push_back(exe.parent_path().parent_path() / "assets");
  // An install: bin/quiz next to share/picture-quiz/assets.
  candidates.push_back(exe.parent_path().parent_path() / QUIZ_DATA_SUBDIR / "assets");
  candidates.emplace_back(QUIZ_ASSETS_DIR);
  for (auto& c : candidates)
    if (fs::is_directory(c / "Resources", ec)) return c.string();
  why = "The game's assets were not found beside the program nor in " + std::string(QUIZ_ASSETS_DIR) +
        " (use --assets DIR).";
  return {};
}

// "Picture Quiz 1.0.0, question bank version 1".
int PrintVersion(const std::string& assets) {
  std::string line = std::string("Picture Quiz ") + QUIZ_VERSION;
  int status = 0;
  if (assets.empty()) {
    line += ", question bank not found";
    status = 1;
  } else {
    std::string path = (fs::path(assets) / "Resources" / "jsonData.json").string();
    auto text = engine::Files::ReadAll(path);
    int32_t version = 0;
    std::string error;
    if (text && game::BankJson::ParseBankVersion(*text, version, error)) {
      line += ", question bank version " + std::to_string(version);
    } else {
      line += ", question bank unreadable (" + (text ? error : "cannot read " + path) + ")";
      status = 1;
    }
  }
  std::printf("%s\n", line.c_str());
  return status;
}

// The answer history as CSV, read beside a game that may be running.
int ExportHistory(const std::string& dataDir, const std::string& file) {
  static platform::SqliteDatabase sqlite;
  engine::Database::SetBackend(&sqlite);
  const std::string path = (fs::path(dataDir) / game::HistoryStore::kFile).string();
  game::HistoryStore store;
  if (!store.OpenToRead(path)) {
    std::fprintf(stderr, "quiz: no answer history to export in %s\n", dataDir.c_str());
    return 1;
  }
  std::string csv, error;
  if (!game::HistoryQueries::ExportCsv(store.db(), csv, error)) {
    std::fprintf(stderr, "quiz: the answer history %s cannot be read: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  engine::Files::WriteFailure failure;
  if (!engine::Files::WriteAll(file, csv, &failure)) {
    std::fprintf(stderr, "quiz: %s was not written: %s\n", file.c_str(), failure.reason.c_str());
    return 1;
  }
  size_t lines = 0;
  for (char c : csv) lines += c == '\n';
  std::printf("Wrote %zu answers to %s\n", lines - 1, file.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Start-up is measured from here to the first presented frame.
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  auto parsed = app::ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "quiz: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  app::Options options = *parsed;
  if (options.help) {
    std::fputs(app::HelpText(), stdout);
    return 0;
  }

  // The terminal is for the player: warnings and errors, unless asked.
  engine::Log::AddSink(
      std::make_shared<engine::TerminalLogSink>(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning));
  if (!options.logFile.empty()) {
    auto file = std::make_shared<engine::FileLogSink>(options.logFile);
    if (file->ok())
      engine::Log::AddSink(file);
    else
      engine::Log::Warning("Cannot write the log file " + options.logFile);
  }

  std::string why;
  std::string assets = FindAssets(options, argv[0], why);
  if (options.version) return PrintVersion(assets);
  if (assets.empty()) {
    engine::Log::Error(why);
    return 1;
  }

  // A folder that cannot be written still lets the player play (an earlier
  // save is read as usual); the start screen says nothing will be kept.
  std::string dataDir = options.dataDir.empty() ? engine::Files::DefaultDataDir("picture-quiz") : options.dataDir;
  // Made absolute once, so every path the game logs or opens is a full one.
  {
    std::error_code ec;
    fs::path full = fs::absolute(dataDir, ec);
    if (!ec) dataDir = full.lexically_normal().string();
  }
  if (!options.exportHistory.empty()) return ExportHistory(dataDir, options.exportHistory);
  engine::Files::EnsureDir(dataDir);
  engine::Files::SetDataDir(dataDir);
  // One data folder, one game: a second copy plays without saving.
  if (engine::Files::LockDataDir() == engine::Files::Lock::HeldByAnother) {
    engine::Log::Warning("Progress will not be kept: the game is already open with the data folder " + dataDir + ".");
  } else {
    if (!engine::Files::ProbeWritable(dataDir, why)) {
      engine::Log::Warning("Progress will not be kept: the data folder " + dataDir + " cannot be written (" + why +
                           ").");
      engine::Files::SetDataWritable(false);
    }
    // A save killed half-way leaves its temporary file; the real file is whole.
    engine::Files::RemoveLeftoverTemporaries(dataDir);
  }
  engine::Log::Info("Assets: " + assets + ", data: " + dataDir);
  engine::Files::SetStreamingDir((fs::path(assets) / "StreamingAssets").string());
  engine::Resources::SetRoot((fs::path(assets) / "Resources").string());
  if (options.seed)
    engine::Random::Seed(*options.seed);
  else
    engine::Random::SeedFromEntropy();
  engine::Settings::Load();
  // The answer history's database.
  static platform::SqliteDatabase sqlite;
  engine::Database::SetBackend(&sqlite);
  if (!options.catalogue.empty()) {
    engine::i18n::UseCatalogueFile(options.catalogue);
  } else if (!options.language.empty()) {
    engine::i18n::UseLanguage(options.language);
  } else {
    auto env = [](const char* name) {
      const char* v = std::getenv(name);
      return std::string(v ? v : "");
    };
    game::LanguageSetting::ApplyAtStart(engine::i18n::FromLocale(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"),
                                                                 env("LANG"), engine::i18n::Shipped()));
  }

  // Headless runs keep the recorded sound and the scripted network unless a
  // sound driver is asked for explicitly (tests use SDL's disk driver).
  const bool realAudio = !options.headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
  platform::SdlConfig cfg;
  cfg.headless = options.headless;
  cfg.width = options.width;
  cfg.height = options.height;
  cfg.fullscreen = options.fullscreen;
  cfg.sizeGiven = options.sizeGiven;
  cfg.iconPath = (fs::path(assets) / "icons" / (std::string(QUIZ_APP_ID) + "-128.png")).string();
  cfg.offline = options.offline;
  cfg.audio = realAudio;
  cfg.vsync = !options.headless && options.scriptFile.empty() && options.autoplay == 0;

  platform::SdlPlatform sdl;
  if (!sdl.Init(cfg)) return 1;  // the reason is logged
  platform::HeadlessServices headlessServices;
  headlessServices.networkUp = !options.offline;
  platform::HeadlessAudio headlessAudio;
  if (options.headless) engine::Application::SetServices(&headlessServices);
  // --date fixes the calendar at noon of that day (the script's date moves
  // it); what is copied goes to the desktop's clipboard, or is only kept
  // and logged without one.
  if (options.date) engine::WallClock::Fix(options.date->DaysSinceEpoch() * 86400000 + 12 * 3600000, 0);
  platform::SdlClipboard sdlClipboard;
  platform::RecordingClipboard recordingClipboard;
  engine::Clipboard::SetBackend(options.headless ? static_cast<engine::IClipboard*>(&recordingClipboard)
                                                 : &sdlClipboard);
  if (!realAudio) engine::Audio::SetBackend(&headlessAudio);

  // The video helper sits beside the program in the build tree and in
  // lib/picture-quiz of an install.
  std::error_code exeError;
  const fs::path exeDir = fs::canonical("/proc/self/exe", exeError).parent_path();
  auto besideProgram = [&exeDir](const char* name) {
    return std::vector<std::string>{(exeDir / name).string(),
                                    (exeDir.parent_path() / "lib/picture-quiz" / name).string()};
  };
  // The same real web requests for the window and for headless runs.
  platform::CurlWeb web;
  engine::Web::SetBackend(&web);
  // Each video is decoded by a helper process; headless runs step it with
  // their clock, frame by frame.
  platform::VideoProcess::Options videoOptions;
  videoOptions.helperPaths = besideProgram("quiz-video");
  videoOptions.strictTiming = options.headless;
  platform::VideoProcess video(videoOptions);
  engine::Video::SetBackend(&video);

  int status = 1;
  {
    app::SdlFrontend frontend(sdl);
    app::Driver driver(frontend, options, options.headless ? &headlessServices : nullptr, started);
    driver.SetAfterFirstPresent([&sdl] { sdl.OpenDeferredAudio(); });
    status = driver.Run();
  }
  engine::Web::SetBackend(nullptr);
  engine::Video::SetBackend(nullptr);
  sdl.Shutdown();
  engine::Audio::SetBackend(nullptr);
  engine::Application::SetServices(nullptr);
  engine::Clipboard::SetBackend(nullptr);
  return status;
}
