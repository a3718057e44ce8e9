// The game's window on screens of the sizes laptops have, in a real X
// server of the test's own with no window manager: the first window fits
// the screen, F11 really covers it (and comes back), and the next visit
// opens where the player left it. The window's place is read from the X
// server, not from what the game believes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "e2e/CloseWindow.h"
#include "e2e/RunBinary.h"
#include "e2e/Xvfb.h"

namespace {

struct Place {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Place& p) {
  return o << p.w << "x" << p.h << " at " << p.x << "," << p.y;
}

class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override { dir = MakeTempDir("desktop"); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The game's window where the X server has it; waits up to `seconds` for
  // `wanted` when one is given.
  Place WindowOf(const Xvfb& x, pid_t pid, const Place* wanted = nullptr, double seconds = 10) {
    Place p;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      GeometryOfWindowOf(x.display(), pid, p.x, p.y, p.w, p.h);
      if (p.w > 0 && (!wanted || p == *wanted)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return p;
  }
  // The game in a window: `script` (in real time) until it hands over to
  // the player; `log` gets its lines.
  std::unique_ptr<Running> Launch(const Xvfb& x, const std::string& script, const std::string& log) {
    WriteFile(dir + "/script.txt", "realtime on\n" + script + "\nplay\n");
    // An earlier game's log would say this one has handed over already.
    std::filesystem::remove(log);
    m_log = log;
    return std::make_unique<Running>(
        std::vector<std::string>{"--offline", "--data-dir", dir + "/data", "--script", dir + "/script.txt", "--log",
                                 log},
        std::vector<std::string>{"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"},
        log + ".out");
  }
  void CloseAndWait(const Xvfb& x, Running& game) {
    ASSERT_TRUE(CloseWindowOf(x.display(), game.pid())) << WindowsOn(x.display());
    ASSERT_EQ(game.Wait(60), 0) << "the close was lost: pid " << game.pid() << " goes on with\n"
                                << WindowsOn(x.display()) << ReadFile(m_log + ".out") << ReadFile(m_log);
  }
  std::string m_log;
  std::string dir;
};

// On 1280x720 and 1366x768 the 540x960 window the game used to open went
// off the screen (its bottom row and the banner cut off).
TEST_F(DesktopWindow, TheFirstWindowFitsTheScreenItOpensOn) {
  struct Case {
    const char* screen;
    int width, height;
  };
  for (const Case& c :
       {Case{"1280x720x24", 1280, 720}, Case{"1366x768x24", 1366, 768}, Case{"1920x1080x24", 1920, 1080}}) {
    SCOPED_TRACE(c.screen);
    std::filesystem::remove_all(dir + "/data");
    Xvfb x(c.screen);
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    const std::string log = dir + "/first.log";
    auto game = Launch(x, "wait 0.2", log);
    ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 120, game->pid())) << ReadFile(log + ".out");
    const Place p = WindowOf(x, game->pid());
    EXPECT_GE(p.x, 0) << p;
    EXPECT_GE(p.y, 0) << p;
    EXPECT_LE(p.x + p.w, c.width) << p;
    EXPECT_LE(p.y + p.h, c.height) << p;
    EXPECT_GT(p.h, p.w) << "upright, as on a phone";
    EXPECT_GE(p.h, c.height / 2) << p;
    if (c.height >= 1080) {
      EXPECT_EQ(p, (Place{p.x, p.y, 540, 960}));
    }
    CloseAndWait(x, *game);
  }
}

// A player quick on the close button: the first window on the screen is
// the one the game keeps, and closing it at once is not lost.
TEST_F(DesktopWindow, AWindowClosedAsSoonAsItShowsClosesTheGame) {
  Xvfb x("1280x720x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  MapWatch watch(x.display());
  const std::string log = dir + "/quick.log";
  auto game = Launch(x, "wait 0.2", log);
  // The game is the only one to show a window on this server.
  ASSERT_NE(watch.CloseFirstMapped(120), 0u) << ReadFile(log + ".out");
  ASSERT_EQ(game->Wait(60), 0) << "the close was lost: pid " << game->pid() << " goes on with\n"
                               << WindowsOn(x.display()) << ReadFile(log + ".out") << ReadFile(log);
  EXPECT_NE(ReadFile(log).find("Window closed (or a quit from the desktop)"), std::string::npos) << ReadFile(log);
}

// A machine without a sound card: the game's one line says so, ALSA's own
// lines go to the log.
TEST_F(DesktopWindow, WithoutASoundCardOneLineSaysSo) {
  if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
  WriteFile(dir + "/script.txt", "waitlog No sound\nquit\n");
  RunResult r = RunQuiz({"--headless", "--offline", "--data-dir", dir + "/data", "--script", dir + "/script.txt",
                         "--log", dir + "/quiz.log"},
                        {"SDL_AUDIODRIVER=alsa", "ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("No sound"), std::string::npos) << r.output;
  EXPECT_NE(ReadFile(dir + "/quiz.log").find("info ALSA: "), std::string::npos);
}

// F11 with no window manager: the window really covers the screen, and
// comes back to its place; the next visit opens as it was left (full
// screen or not, where it was).
TEST_F(DesktopWindow, FullScreenCoversTheScreenAndTheNextVisitOpensAsLeft) {
  Xvfb x("1280x720x24");
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const Place screen{0, 0, 1280, 720};
  const std::string log = dir + "/first.log";
  auto game = Launch(x,
                     "wait 0.2\nprint Canvas/StartPanel/Play\nwait 2\nkey f11\nprint Canvas/Quiz/TopBar/ExitButton\n"
                     "wait 2\nkey f11\nprint Canvas/Quiz/TopBar/AudioButton",
                     log);
  ASSERT_TRUE(WaitForText(log, "Script: Canvas/StartPanel/Play", 120, game->pid())) << ReadFile(log + ".out");
  const Place windowed = WindowOf(x, game->pid());
  ASSERT_GT(windowed.w, 0);
  ASSERT_NE(windowed, screen);
  ASSERT_TRUE(WaitForText(log, "Script: Canvas/Quiz/TopBar/ExitButton", 60, game->pid()));
  EXPECT_EQ(WindowOf(x, game->pid(), &screen), screen);
  ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 60, game->pid()));
  EXPECT_EQ(WindowOf(x, game->pid(), &windowed), windowed);
  CloseAndWait(x, *game);
  auto settings = nlohmann::json::parse(ReadFile(dir + "/data/settings.json"));
  EXPECT_EQ(settings.at("ints").at("WindowWidth"), windowed.w);
  EXPECT_EQ(settings.at("ints").at("WindowHeight"), windowed.h);
  EXPECT_EQ(settings.at("ints").at("WindowFullscreen"), 0);

  // Left in full screen: the next visit opens in full screen, and F11 then
  // brings back the place it had before.
  game = Launch(x, "wait 0.2\nkey f11\nprint Canvas/StartPanel/Play", log + "2");
  ASSERT_TRUE(WaitForText(log + "2", "Script: the player takes over", 120, game->pid()));
  EXPECT_EQ(WindowOf(x, game->pid(), &screen), screen);
  CloseAndWait(x, *game);
  settings = nlohmann::json::parse(ReadFile(dir + "/data/settings.json"));
  EXPECT_EQ(settings.at("ints").at("WindowFullscreen"), 1);
  game = Launch(x, "wait 0.2\nprint Canvas/StartPanel/Play\nwait 2\nkey f11\nprint Canvas/StartPanel/Quit", log + "3");
  ASSERT_TRUE(WaitForText(log + "3", "Script: Canvas/StartPanel/Play", 120, game->pid()));
  EXPECT_EQ(WindowOf(x, game->pid(), &screen), screen);
  ASSERT_TRUE(WaitForText(log + "3", "Script: Canvas/StartPanel/Quit", 60, game->pid()));
  EXPECT_EQ(WindowOf(x, game->pid(), &windowed), windowed);
  CloseAndWait(x, *game);

  // A place the player chose is kept; one no display shows any more is not.
  auto withPlace = [&](int px, int py, int pw, int ph) {
    auto s = nlohmann::json::parse(ReadFile(dir + "/data/settings.json"));
    s["ints"]["WindowX"] = px;
    s["ints"]["WindowY"] = py;
    s["ints"]["WindowWidth"] = pw;
    s["ints"]["WindowHeight"] = ph;
    s["ints"]["WindowFullscreen"] = 0;
    WriteFile(dir + "/data/settings.json", s.dump(2));
  };
  withPlace(100, 50, 400, 600);
  game = Launch(x, "wait 0.2", log + "4");
  ASSERT_TRUE(WaitForText(log + "4", "Script: the player takes over", 120, game->pid()));
  const Place chosen{100, 50, 400, 600};
  EXPECT_EQ(WindowOf(x, game->pid(), &chosen), chosen);
  CloseAndWait(x, *game);
  withPlace(5000, 3000, 400, 600);
  game = Launch(x, "wait 0.2", log + "5");
  ASSERT_TRUE(WaitForText(log + "5", "Script: the player takes over", 120, game->pid()));
  const Place p = WindowOf(x, game->pid());
  EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= 1280 && p.y + p.h <= 720) << p;
  CloseAndWait(x, *game);
}

}  // namespace
