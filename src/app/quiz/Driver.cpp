#include "app/quiz/Driver.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

#include "app/quiz/KeyRouter.h"
#include "app/quiz/Pacing.h"
#include "app/quiz/Script.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/I18n.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/WallClock.h"
#include "game/ads/OfflineAdController.h"
#include "game/panels/ExitPanel.h"
#include "game/play/OptionButton.h"
#include "game/state/Player.h"
#include "platform/headless/HeadlessServices.h"

namespace app {

using engine::Log;

namespace {
constexpr float kStep = 1.0f / 60.0f;

// Resident and peak memory of this process in MB, from /proc (0 elsewhere;
// in a browser the size of the program's heap, which only grows).
void ReadMemory(double& rssMb, double& peakMb) {
  rssMb = peakMb = 0;
#ifdef __EMSCRIPTEN__
  rssMb = peakMb = static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0);
  return;
#endif
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) rssMb = std::atof(line.c_str() + 6) / 1024.0;
    if (line.rfind("VmHWM:", 0) == 0) peakMb = std::atof(line.c_str() + 6) / 1024.0;
  }
}

std::string Mb(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

bool Visible(engine::Scene& s, const char* path) {
  auto* o = s.Find(path);
  return o && o->activeInHierarchy();
}

bool Inside(const engine::GameObject* o, const engine::GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

std::string Driver::TapObject(engine::GameObject* o) {
  if (!o->activeInHierarchy()) return o->path() + " is hidden";
  const engine::Vector2 at = o->rect().WorldCenter();
  // What a finger would land on: a script must not pass without acting.
  if (engine::Graphic* top = engine::EventSystem::RaycastTop(*m_scene, at); top && !Inside(top->gameObject(), o))
    return o->path() + " is covered by " + top->gameObject()->path();
  engine::EventSystem::Tap(*m_scene, at);
  return {};
}

Driver::Driver(Frontend& frontend, const Options& options, platform::HeadlessServices* headlessServices,
               std::chrono::steady_clock::time_point started)
    : m_frontend(frontend),
      m_options(options),
      m_started(started),
      m_headless(headlessServices),
      m_scene(std::make_unique<engine::Scene>()),
      m_botRng(static_cast<uint32_t>(options.seed.value_or(1))) {
  scene::SceneValues values = scene::SceneValues::Load();
  std::string why;
  if (!m_options.ads.empty()) values.ads.testAdNetwork.Apply(m_options.ads, why);  // checked when parsed
  if (!options.houseAdsUrl.empty()) values.UseHouseAdsFolder(options.houseAdsUrl);
  m_refs = scene::BuildQuizScene(*m_scene, values);
  m_frontend.onKey = [this](const std::string& key) {
    if (key == "f11") return;  // the window handles full screen itself
    PressForKey(*m_scene, key);
  };
  m_scene->Awaken();
}

bool Driver::Pump() {
  if (m_frontend.Pump(*m_scene)) return true;
  LeaveAsConfirmed();
  return false;
}

bool Driver::Frame(float dt) { return Pump() && Step(dt); }

bool Driver::Step(float dt) {
  engine::Engine::Frame(*m_scene, dt, [this] {
    // Offscreen frames nobody looks at are not drawn.
    if (m_options.headless && m_pendingScreenshot.empty()) return;
    m_frontend.Render(*m_scene);
    if (!m_pendingScreenshot.empty()) {
      m_screenshotOk = m_frontend.Screenshot(m_pendingScreenshot);
      m_pendingScreenshot.clear();
    }
  });
  m_frontend.Present();
  if (!m_presented) {
    m_presented = true;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_started);
    Log::Info("First frame presented after " + std::to_string(ms.count()) + " ms");
    LogMemory("at the first frame");
    if (m_afterFirstPresent) m_afterFirstPresent();
  }
  return !engine::Application::quitRequested();
}

void Driver::KeepForLater() {
  if (engine::Application::quitRequested() || !m_refs.exitPanel) return;
  Log::Info("Out of sight: saving as the exit confirmation does.");
  m_refs.exitPanel->KeepForLater();
}

void Driver::LeaveAsConfirmed() {
  // Closing the window (or Alt+F4, or a quit from the desktop) is how most
  // players leave: it keeps what the exit confirmation's "Yes" keeps.
  if (engine::Application::quitRequested() || !m_refs.exitPanel) return;
  Log::Info("Window closed (or a quit from the desktop): saving as the exit confirmation does.");
  m_refs.exitPanel->Yes();
}

void Driver::LogMemory(const std::string& when) {
  double rss, peak;
  ReadMemory(rss, peak);
  std::string textures = m_frontend.TextureLine();
  Log::Info("Memory " + when + ": RSS " + Mb(rss) + " MB, peak " + Mb(peak) + " MB" +
            (textures.empty() ? "" : "; " + textures));
}

bool Driver::RunFrames(int n) {
  using clock = std::chrono::steady_clock;
  const auto step = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kStep));
  auto next = clock::now();
  for (int i = 0; i < n; ++i) {
    if (!Frame(kStep)) return false;
    // The game clock is unchanged; only the wall clock is waited for, so the
    // sound and video devices see the time the script says.
    if (m_realtime) {
      next += step;
      std::this_thread::sleep_until(next);
    }
  }
  return true;
}

bool Driver::WriteTexts(const std::string& path) {
  std::ofstream out(path, std::ios::app);
  for (engine::Component* c : m_scene->Order()) {
    auto* t = dynamic_cast<engine::Text*>(c);
    if (!t || t->destroyed() || !t->isActiveAndEnabled() || t->text.empty() || t->color.a <= 0) continue;
    std::string where;
    for (engine::GameObject* o = t->gameObject(); o; o = o->parent())
      where = o->name() + (where.empty() ? "" : "/") + where;
    out << where << '\t' << (t->verbatim ? "verbatim" : "catalogue") << '\t' << engine::OneLine(t->text) << '\n';
  }
  return static_cast<bool>(out.flush());
}

bool Driver::SaveScreenshot(const std::string& path) {
  m_pendingScreenshot = path;
  m_screenshotOk = false;
  // The frame that follows draws and saves before it is presented.
  bool running = Frame(kStep);
  if (m_screenshotOk)
    Log::Info("Screenshot saved: " + path);
  else
    Log::Warning("Screenshot not saved (no renderer or the file could not be written): " + path);
  return running;
}

bool Driver::Answer(bool correct, std::string* why) {
  for (game::OptionButton* ob : m_refs.options) {
    if (!ob) continue;
    auto* button = ob->gameObject()->GetComponent<engine::Button>();
    if (ob->Option.correct != correct || !button || (!correct && !button->interactable)) continue;
    if (why && !button->interactable) {
      *why = ob->gameObject()->path() + " takes no press now (its answer is being shown)";
      return false;
    }
    if (!why) {
      engine::EventSystem::Tap(*m_scene, ob->gameObject()->rect().WorldCenter());
      return true;
    }
    *why = TapObject(ob->gameObject());
    return why->empty();
  }
  if (why) *why = std::string("no option to answer ") + (correct ? "correct" : "wrong");
  return false;
}

void Driver::HookScriptLog() {
  if (m_scriptLog) return;
  m_scriptLog = std::make_shared<engine::MemoryLogSink>();
  Log::AddSink(m_scriptLog);
}

Driver::~Driver() {
  if (m_scriptLog) Log::RemoveSink(m_scriptLog);
}

int Driver::RunScript() {
  std::string readError;
  auto text = engine::Files::ReadBounded(m_options.scriptFile, kMaxScriptBytes, readError);
  if (!text) {
    Log::Error("Cannot read script " + m_options.scriptFile + ": " + readError);
    return 2;
  }
  HookScriptLog();  // unhooked with the driver
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    Log::Error("Script line " + std::to_string(lineNo) + ": " + why);
    return 2;
  };
  using Kind = ScriptCommand::Kind;
  for (std::string_view line : ScriptLines(*text)) {
    ++lineNo;
    std::optional<ScriptCommand> parsed;
    std::string error;
    if (!ParseScriptLine(line, parsed, error)) return fail(error);
    if (!parsed) continue;
    const ScriptCommand& c = *parsed;
    bool running = true;
    switch (c.kind) {
      case Kind::Wait:
      case Kind::Frames: running = RunFrames(c.frames); break;
      case Kind::Click: {
        engine::GameObject* o = m_scene->Find(c.text);
        if (!o) return fail("no object " + c.text);
        if (std::string why = TapObject(o); !why.empty()) return fail("click " + c.text + ": " + why);
        break;
      }
      case Kind::Print: {
        // What a test of the real program reads back from the log.
        engine::GameObject* o = m_scene->Find(c.text);
        if (!o) return fail("no object " + c.text);
        auto* t = o->GetComponent<engine::Text>();
        if (!t && o->Find("Label")) t = o->Find("Label")->GetComponent<engine::Text>();
        Log::Info("Script: " + c.text + (o->activeInHierarchy() ? "" : " (hidden)") + " says \"" +
                  (t ? t->text : std::string()) + "\"");
        break;
      }
      case Kind::Date:
        // Noon of that day, checked when parsed.
        engine::WallClock::Fix(engine::LocalDate::Parse(c.text)->DaysSinceEpoch() * 86400000 + 12 * 3600000, 0);
        break;
      case Kind::Tap: engine::EventSystem::Tap(*m_scene, {c.x, c.y}); break;
      case Kind::Answer:
        if (std::string why; !Answer(c.text == "correct", &why)) return fail("answer " + c.text + ": " + why);
        break;
      case Kind::Key:
        // The window's own key, as a player's F11 reaches it.
        if (c.text == "f11")
          m_frontend.ToggleFullscreen();
        else
          PressForKey(*m_scene, c.text);
        break;
      case Kind::Net:
        if (!m_headless) return fail("net works only with --headless");
        m_headless->networkUp = c.text == "on";
        break;
      case Kind::Screenshot:
        // Refused before a frame is drawn: one line says why.
        if (std::string target, why; !engine::Files::WriteTarget(c.text, target, why))
          return fail("the screenshot " + c.text + " cannot be saved: " + why);
        running = SaveScreenshot(c.text);
        if (!m_screenshotOk) return fail("the screenshot " + c.text + " could not be saved");
        break;
      case Kind::Texts:
        if (!WriteTexts(c.text)) return fail("the texts could not be written to " + c.text);
        break;
      case Kind::Wheel:
        engine::Input::SetAxis("Mouse ScrollWheel", c.x);
        running = RunFrames(1);
        break;
      case Kind::Drag:
        // The mouse held down and moved over ten frames.
        engine::EventSystem::PointerDown(*m_scene, {c.x, c.y});
        for (int i = 1; i <= 10 && running; ++i) {
          const float t = static_cast<float>(i) / 10.0f;
          engine::EventSystem::PointerMove(*m_scene, {c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t});
          running = RunFrames(1);
        }
        engine::EventSystem::PointerUp(*m_scene, {c.x2, c.y2});
        break;
      case Kind::WaitFor:
      case Kind::WaitLog: {
        // Frames until the object shows (or a log line holds the text), for
        // work done off the main thread; bounded by the wall clock.
        const bool forLog = c.kind == Kind::WaitLog;
        auto done = [&] {
          if (forLog) return m_scriptLog && m_scriptLog->Contains(c.text);
          auto* o = m_scene->Find(c.text);
          return o && o->activeInHierarchy();
        };
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (running && !done()) {
          if (std::chrono::steady_clock::now() > end) return fail("gave up waiting for " + c.text);
          running = Frame(kStep);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        break;
      }
      case Kind::Realtime: m_realtime = c.text == "on"; break;
      case Kind::Play:
        // Hands the game to the player: real-time frames until the window closes.
        Log::Info("Script: the player takes over");
        return RunInteractive();
      case Kind::Quit:
        engine::Application::Quit();
        running = false;
        break;
    }
    if (!running || engine::Application::quitRequested()) return 0;
  }
  return 0;
}

// One decision of the demo bot; false once it has nothing more to do.
bool Driver::BotStep() {
  engine::Scene& s = *m_scene;
  // Finished questions, counted across new games.
  if (game::Player::numContestadas > m_lastFinished) m_answered += game::Player::numContestadas - m_lastFinished;
  m_lastFinished = game::Player::numContestadas;
  if (Visible(s, "Canvas/ErrorPanel")) return false;
  auto tap = [&s](const char* path) {
    if (auto* o = s.Find(path)) engine::EventSystem::Tap(s, o->rect().WorldCenter());
  };
  // What the SDKs put over the game comes first, as it does for a player:
  // the consent form is answered (it has no answer on Enter), a test advert
  // closed once it lets itself.
  if (Visible(s, "SdkOverlay/ConsentForm")) {
    tap("SdkOverlay/ConsentForm/Window/Consent");
    return true;
  }
  if (Visible(s, "SdkOverlay/Interstitial")) {
    if (Visible(s, "SdkOverlay/Interstitial/Close")) PressForKey(s, "return");
    return true;
  }
  // The house adverts: the interstitial is closed, the rewarded video
  // watched to its end (and kept watching if the close question comes up).
  if (Visible(s, "Canvas/HouseAds/ConfirmClose")) {
    tap("Canvas/HouseAds/ConfirmClose/Window/No");
    return true;
  }
  if (Visible(s, "Canvas/HouseAds/Interstitial")) {
    tap("Canvas/HouseAds/Interstitial/CloseButton");
    return true;
  }
  if (Visible(s, "Canvas/HouseAds/Rewarded")) {
    if (m_refs.offlineAds && m_refs.offlineAds->videoFinishedFlag()) tap("Canvas/HouseAds/Rewarded/CloseButton");
    return true;
  }
  if (Visible(s, "SdkOverlay/Rewarded")) {
    auto* label = s.Find("SdkOverlay/Rewarded/Close/Label");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (text && text->text == "CLOSE") PressForKey(s, "return");  // watched to the end
    return true;
  }
  // The start screen's own screens: the topic screen plays everything, a
  // kept game is kept.
  if (Visible(s, "Canvas/NewGameConfirm")) {
    tap("Canvas/NewGameConfirm/Window/No");
    return true;
  }
  if (Visible(s, "Canvas/TopicPanel")) {
    tap("Canvas/TopicPanel/Everything");
    return true;
  }
  // What the answer history shows: the statistics looked at once a run,
  // each result's review paged through once.
  if (Visible(s, "Canvas/Review")) {
    tap(Visible(s, "Canvas/Review/Buttons/Next") ? "Canvas/Review/Buttons/Next" : "Canvas/Review/Header/Close");
    return true;
  }
  if (Visible(s, "Canvas/Statistics")) {
    tap("Canvas/Statistics/Header/Close");
    return true;
  }
  if (Visible(s, "Canvas/ResultPopup/Window/ReviewButton") && m_reviewedAt != game::Player::numContestadas) {
    m_reviewedAt = game::Player::numContestadas;
    tap("Canvas/ResultPopup/Window/ReviewButton");
    return true;
  }
  if (Visible(s, "Canvas/StartPanel/Statistics") && !m_statisticsSeen && !Visible(s, "Canvas/WarningPanel")) {
    m_statisticsSeen = true;
    tap("Canvas/StartPanel/Statistics");
    return true;
  }
  for (const char* popup : {"Canvas/WarningPanel", "Canvas/StartPanel", "Canvas/ResultPopup"}) {
    if (Visible(s, popup)) {
      if (m_answered >= m_options.autoplay) return false;
      PressForKey(s, "return");
      return true;
    }
  }
  if (Visible(s, "Canvas/LivesPopup")) {
    // Takes the offer's advert; from the failure view its one button.
    PressForKey(s, "return");
    return true;
  }
  if (Visible(s, "Canvas/InputBlocker")) return true;
  if (m_answered >= m_options.autoplay) return false;
  // Mostly right, sometimes wrong, so lives, checkpoints and popups all show.
  bool correct = std::uniform_int_distribution<int>(0, 99)(m_botRng) < 72;
  if (!Answer(correct)) Answer(!correct);
  return true;
}

int Driver::RunAutoplay() {
  Log::Info("Autoplay: " + std::to_string(m_options.autoplay) + " questions");
  int idle = 0;
  int reported = 0;
  while (true) {
    if (!RunFrames(24)) return 0;
    // A long session's memory, every 50 questions.
    if (m_answered / 50 > reported) {
      reported = m_answered / 50;
      LogMemory("after " + std::to_string(m_answered) + " questions");
    }
    if (!BotStep()) {
      // Let the last answer's feedback and result finish on screen.
      if (++idle > 4) break;
    }
  }
  if (!m_options.screenshotFile.empty()) SaveScreenshot(m_options.screenshotFile);
  LogMemory("at the end");
  Log::Info("Autoplay done: " + std::to_string(m_answered) + " questions, " + std::to_string(game::Player::total) +
            " points, " + std::to_string(game::Player::numVid) + " lives");
  return 0;
}

std::string Driver::PlayClock() {
  char buf[64];
  std::snprintf(buf, sizeof buf, "frame %llu, %.3f s of play",
                static_cast<unsigned long long>(engine::Time::frameCount()), engine::Time::timeAsDouble());
  return buf;
}

bool Driver::Rest() {
  // No frame at all: the clock stops where it is, and so does everything
  // that waits on it.
  Log::Info("Window hidden: the game rests at " + PlayClock());
  while (!m_frontend.Visible()) {
    m_frontend.WaitForInput(-1);
    if (!Pump() || engine::Application::quitRequested()) return false;
  }
  Log::Info("Window shown: the game goes on from " + PlayClock());
  return true;
}

int Driver::RunInteractive() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  while (true) {
    if (!Pump()) return 0;
    if (!m_frontend.Visible()) {
      if (!Rest()) return 0;
      last = clock::now();  // the hidden time is no time of play
      continue;
    }
    const auto start = clock::now();
    const float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    if (!Step(std::min(dt, 0.1f))) return 0;
    const Pace pace = PaceFor(true, m_frontend.Focused(), m_frontend.OnlyAmbientMotion(), m_frontend.Vsync());
    const auto next = start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(pace.interval));
    const auto now = clock::now();
    if (now >= next) continue;
    if (pace.wakeOnInput)
      m_frontend.WaitForInput(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count()));
    else
      std::this_thread::sleep_until(next);
  }
}

int Driver::Run() {
  if (!m_options.scriptFile.empty()) return RunScript();
  if (m_options.autoplay > 0) return RunAutoplay();
  if (!m_options.screenshotFile.empty()) {
    if (std::string target, why; !engine::Files::WriteTarget(m_options.screenshotFile, target, why)) {
      Log::Error("The screenshot " + m_options.screenshotFile + " cannot be saved: " + why);
      return 2;
    }
    SaveScreenshot(m_options.screenshotFile);
    return m_screenshotOk ? 0 : 2;
  }
  if (m_options.frames >= 0) {
    RunFrames(m_options.frames);
    return 0;
  }
  if (m_options.headless) {
    Log::Warning("Headless without --frames, --script or --autoplay: running 10 seconds.");
    RunFrames(600);
    return 0;
  }
  return RunInteractive();
}

}  // namespace app
