// The game in a browser page: the desktop's driver and SDL backend on the
// page's canvas, with the page's files, web requests, video and services.
// The page (src/platform/web/page/) has mounted the data folder, taken its
// lock and loaded the assets before this runs.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/quiz-web/PageHooks.h"
#include "app/quiz/Driver.h"
#include "app/quiz/Options.h"
#include "app/quiz/Pacing.h"
#include "app/quiz/SdlFrontend.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clipboard.h"
#include "engine/Database.h"
#include "engine/Files.h"
#include "engine/I18n.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Motion.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Video.h"
#include "engine/Web.h"
#include "engine/WorkerPool.h"
#include "game/panels/ExitPanel.h"
#include "game/panels/LanguageSetting.h"
#include "platform/clipboard/WebClipboard.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebFetch.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebServices.h"
#include "platform/web/WebVideo.h"
#include "sdk/ads/TestAdConfig.h"

namespace {

using platform::WebPage;

// Everything lives for the life of the page: main returns to the browser,
// which then calls Tick once an animation frame.
struct Game {
  platform::SdlPlatform sdl;
  platform::WebServices services;
  platform::WebFetch web;
  platform::WebVideo video;
  platform::WebClipboard clipboard;
  std::unique_ptr<platform::WebAudio> audio;
  std::unique_ptr<app::SdlFrontend> frontend;
  std::unique_ptr<app::Driver> driver;
  double last = 0;  // ms, the page's clock at the last frame
  bool ready = false;
  bool dataChanged = false;
};

Game* g_game = nullptr;

void SyncIfChanged() {
  if (!g_game->dataChanged) return;
  g_game->dataChanged = false;
  WebPage::SyncData();
}

bool StartTakesTaps(app::Driver& driver) {
  engine::GameObject* start = driver.scene().Find("Canvas/StartPanel");
  return start && start->activeInHierarchy();
}

// Once an animation frame (the display's rate). At rest, as on the
// desktop (see Pacing.h): every other one while the page is not focused or
// only the background moves, unless input is waiting.
void Tick() {
  Game& g = *g_game;
  const double now = emscripten_get_now();
  const app::Pace pace = app::PaceFor(true, g.frontend->Focused(), g.frontend->OnlyAmbientMotion(), true);
  const bool inputWaiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
  // A little early counts: animation frames come every 16.7 ms, not exactly.
  if (now - g.last < pace.interval * 1000 - 4 && !(pace.wakeOnInput && inputWaiting)) return;
  const float dt = static_cast<float>(std::min(now - g.last, 100.0) / 1000.0);
  g.last = now;
  const bool running = g.driver->Frame(dt);
  SyncIfChanged();
  if (!g.ready && StartTakesTaps(*g.driver)) {
    g.ready = true;
    WebPage::MarkReady();
  }
  if (!running) {
    emscripten_cancel_main_loop();
    SyncIfChanged();
    WebPage::ShowQuitScreen(engine::Tr(game::ExitPanel::LeavingText().source), engine::Tr("PLAY AGAIN"));
  }
}

// A phone hides a page and may end it later without a word: hiding is
// leaving. No frame runs while hidden (the browser stops animation frames),
// so the game's clock stops too and goes on from there when shown.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Game& g = *g_game;
  if (e->hidden) {
    engine::Log::Info("Page hidden: the game rests");
    platform::WebAudio::PausePage(true);
    g.driver->KeepForLater();
    SyncIfChanged();
  } else {
    engine::Log::Info("Page shown: the game goes on");
    platform::WebAudio::PausePage(false);
    g.last = emscripten_get_now();
  }
  return EM_FALSE;
}

}  // namespace

// The phone's back gesture (the page's history going back) is Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void quiz_page_back() {
  engine::MainThreadQueue::Post([] {
    if (g_game && g_game->frontend && g_game->frontend->onKey) g_game->frontend->onKey("escape");
  });
}

int RunMain();
int main() {
  try {
    return RunMain();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("The game stopped: ") + e.what());
  }
  return 1;
}

int RunMain() {
  WebPage::Mark("main");
  engine::Log::AddSink(std::make_shared<platform::WebConsoleLogSink>(WebPage::Verbose() ? engine::LogLevel::Info
                                                                                        : engine::LogLevel::Warning));
  // No threads in the page: the pool's tasks run between frames.
  engine::WorkerPool::SetThreaded(false);

  const std::string data = WebPage::kDataDir;
  engine::Files::SetDataDir(data);
  engine::Files::SetOnDataChanged([] {
    if (g_game) g_game->dataChanged = true;
  });
  const std::string lock = WebPage::DataLock();
  if (lock == "another") {
    engine::Files::SetDataHeldByAnother(true);
    engine::Log::Warning("Progress will not be kept: the game is already open in another tab.");
  } else {
    std::string why;
    if (!engine::Files::ProbeWritable(data, why)) {
      engine::Log::Warning("Progress will not be kept: the browser's storage cannot be written (" + why + ").");
      engine::Files::SetDataWritable(false);
    }
    engine::Files::RemoveLeftoverTemporaries(data);
  }
  const std::string assets = WebPage::kAssetsDir;
  engine::Files::SetStreamingDir(assets + "/StreamingAssets");
  engine::Resources::SetRoot(assets + "/Resources");
  // The answer history: SQLite on the data folder, copied with it.
  static platform::SqliteDatabase sqlite;
  engine::Database::SetBackend(&sqlite);
  engine::Random::SeedFromEntropy();
  engine::Settings::Load();
  // The falling background and the rays stand still for a player whose
  // system asks for less motion, until they choose otherwise in the game.
  engine::Motion::SetSystemPreference(WebPage::PrefersReducedMotion());
  game::LanguageSetting::ApplyAtStart(
      engine::i18n::FromLocale(WebPage::Languages(), "", "", "", engine::i18n::Shipped()));

  g_game = new Game();
  Game& g = *g_game;
  platform::SdlConfig cfg;
  // The canvas's size on the page (CSS pixels); SDL makes it as sharp as
  // the screen's pixel ratio.
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  cfg.width = std::max(1, static_cast<int>(w));
  cfg.height = std::max(1, static_cast<int>(h));
  cfg.vsync = true;
  cfg.sizeGiven = true;  // the page sets the canvas's size
  // The page's canvas is the display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "emscripten");
  if (!g.sdl.Init(cfg)) return 1;  // the reason is logged
  WebPage::Mark("window");
  engine::Application::SetServices(&g.services);
  // SDL's sound, with the video elements' own under the same volumes.
  g.audio = std::make_unique<platform::WebAudio>(g.sdl.audio());
  engine::Audio::SetBackend(g.audio.get());
  engine::Web::SetBackend(&g.web);
  engine::Video::SetBackend(&g.video);
  engine::Clipboard::SetBackend(&g.clipboard);

  app::Options options;
  options.houseAdsUrl = WebPage::HouseAdsOverride();
  if (std::string ads = WebPage::TestAdsOverride(), why; !ads.empty()) {
    if (sdk::ads::TestAdConfig().Apply(ads, why))
      options.ads = ads;
    else
      engine::Log::Warning("Advert settings not taken (" + why + "): " + ads);
  }
  g.frontend = std::make_unique<app::SdlFrontend>(g.sdl);
  g.driver = std::make_unique<app::Driver>(*g.frontend, options, nullptr);
  // The device opens after the first frame, as on the desktop; the browser
  // lets it sound from the first press on the page.
  g.driver->SetAfterFirstPresent([] { g_game->sdl.audio().OpenInBackground(); });
  app::InstallPageHooks(*g.driver, g.sdl);
  WebPage::Mark("scene");
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  g.last = emscripten_get_now();
  // Does not return: main's stack goes, the page's loop calls Tick.
  emscripten_set_main_loop(Tick, 0, 1);
  return 0;
}
