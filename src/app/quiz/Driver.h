#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/quiz/Frontend.h"
#include "app/quiz/Options.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/QuizScene.h"

namespace platform {
class HeadlessServices;
}  // namespace platform

namespace app {

// Runs the game: frames on the engine clock, and a script, an autoplay bot
// or the player driving it.
class Driver {
 public:
  // started: the clock read at the top of main, for the first-frame report.
  Driver(Frontend& frontend, const Options& options, platform::HeadlessServices* headlessServices,
         std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
  // Runs once, right after the first frame is presented and reported: work
  // that must not hold up the first picture (opening the sound device).
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  void SetAfterFirstPresent(std::function<void()> f) { m_afterFirstPresent = std::move(f); }
  // The process exit status: 0 after a quit or the end of the run, 2 after a
  // script error or a screenshot that could not be saved.
  int Run();

  engine::Scene& scene() { return *m_scene; }
  const scene::QuizSceneRefs& refs() const { return m_refs; }

  // For a host that owns the loop (a browser page, once an animation
  // frame): Pump and Step, one frame of input, update and drawing; false
  // once the game quit or its window closed.
  bool Frame(float dt);
  // The window went out of sight for good or maybe (a phone hides a page
  // and may end it later): keeps what leaving keeps, and plays on if it
  // shows again.
  void KeepForLater();

 private:
  // Input; false when the window was closed (left as confirmed).
  bool Pump();
  bool Step(float dt);
  // While the window is hidden: no frames until it shows again; false when
  // it was closed meanwhile.
  bool Rest();
  static std::string PlayClock();
  void LeaveAsConfirmed();
  bool RunFrames(int n);
  int RunScript();
  int RunAutoplay();
  int RunInteractive();
  // Presses an option that is right (or wrong). With `why`, as a script
  // does: a press that would not reach it (covered, hidden) is not made and
  // `why` says what stands in the way.
  bool Answer(bool correct, std::string* why = nullptr);
  // Taps the middle of `o`; empty, or why nothing was pressed.
  std::string TapObject(engine::GameObject* o);
  bool BotStep();
  bool SaveScreenshot(const std::string& path);
  // Appends every text on screen, for translators and the catalogue check.
  bool WriteTexts(const std::string& path);
  void HookScriptLog();  // what waitlog looks in, from the first frame's steps on
  // One information line: resident and peak memory, live textures.
  void LogMemory(const std::string& when);

  Frontend& m_frontend;
  Options m_options;
  std::chrono::steady_clock::time_point m_started;
  std::function<void()> m_afterFirstPresent;
  bool m_presented = false;
  platform::HeadlessServices* m_headless;
  std::unique_ptr<engine::Scene> m_scene;
  scene::QuizSceneRefs m_refs;
  std::string m_pendingScreenshot;
  bool m_screenshotOk = false;
  std::mt19937 m_botRng;
  int m_answered = 0;  // questions the bot finished
  int m_lastFinished = 0;
  int m_reviewedAt = -1;  // the finished count whose result it reviewed
  bool m_statisticsSeen = false;
  bool m_realtime = false;                             // script frames follow the wall clock
  std::shared_ptr<engine::MemoryLogSink> m_scriptLog;  // what waitlog looks in
};

}  // namespace app
