/*
 * These tests run the real program, mostly in a window on a private X display, and check what only
 * a live window or process can show: drawn pixels, downloads, closing, hiding and signals. Some
 * let a script do everything and then read its screenshots or output. Others use the script only
 * to reach a known state, wait for the log to say that the player takes over, and then act on the
 * window or process from outside. Saved files and logs are read after the program has ended, so
 * they are complete.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "TestWorld.h"
#include "e2e/CloseWindow.h"
#include "e2e/Picture.h"
#include "e2e/RunBinary.h"
#include "e2e/Xvfb.h"
#include "net/LoopbackServer.h"

namespace {

// Takes three screenshots in one run, before any answer, after a right one and after a wrong one,
// and compares chosen points in them. The waits matter: the right answer is pictured 0.8 s after
// the press, and a further 1.5 s passes before the wrong one is pressed, so that it falls on the
// next question.
TEST(Window, RealWindowDrawsRightAndWrongAnswers) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string dir = MakeTempDir("window");
  WriteFile(dir + "/script.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
            "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\nwait 0.3\n"
            "screenshot " +
                dir +
                "/before.png\n"
                "answer correct\nwait 0.8\nscreenshot " +
                dir +
                "/right.png\nwait 1.5\n"
                "answer wrong\nwait 0.95\nscreenshot " +
                dir + "/wrong.png\nquit\n");
  // The dummy audio driver lets the program run on machines with no sound device, and leak
  // detection is off so that leaks reported at exit cannot change the status.
  RunResult r = RunQuiz({"--data-dir", dir + "/data", "--seed", "3", "--script", dir + "/script.txt"},
                        {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(r.status, 0) << r.output;
  // A fallback message would mean that the run did not exercise the window path this test is
  // about, even if the pictures looked right.
  EXPECT_EQ(r.output.find("Falling back"), std::string::npos);
  EXPECT_EQ(r.output.find("No window icon"), std::string::npos) << r.output;

  Picture before(dir + "/before.png"), right(dir + "/right.png"), wrong(dir + "/wrong.png");
  ASSERT_TRUE(before.ok() && right.ok() && wrong.ok()) << r.output;
  EXPECT_EQ(before.width(), 540);
  EXPECT_EQ(before.height(), 960);
  // Guards the colour checks below against a blank picture of the right size.
  EXPECT_GT(before.Varied(), 1000) << "nothing drawn";

  int rightOptions = 0, wrongOptions = 0;
  for (int i = 0; i < 4; ++i) {
    // The four options are 142 canvas units apart, at 642, 500, 358 and 216. Adding 54 samples
    // each one at 696, 554, 412 and 270, always at x 300.
    float y = 642 - 142.0f * static_cast<float>(i);
    Pixel p = right.AtCanvas(300, y + 54);
    if (Near(p, kRightR, kRightG, kRightB)) ++rightOptions;
    if (Near(wrong.AtCanvas(300, y + 54), kWrongR, kWrongG, kWrongB)) ++wrongOptions;
  }
  // Exactly one, not at least one: an answer colour spread over several options must fail too.
  EXPECT_EQ(rightOptions, 1) << "the pressed right option shows the right colour";
  EXPECT_EQ(wrongOptions, 1) << "the pressed wrong option shows the wrong colour";
  // The score popup over the picture, in the answer's colour.
  EXPECT_TRUE(Near(right.AtCanvas(200, 1300), kRightR, kRightG, kRightB));
  EXPECT_TRUE(Near(wrong.AtCanvas(200, 1300), kWrongR, kWrongG, kWrongB));
  // The score in the top bar changed.
  int changed = 0;
  // Samples a grid of 28 by 15 points, 420 in all, over the score. A point counts as changed when
  // its three channel differences add up to more than 60, which passes over slight shading
  // differences.
  for (float sx = 790; sx < 900; sx += 4)
    for (float sy = 1800; sy < 1860; sy += 4) {
      Pixel a = before.AtCanvas(sx, sy), b = right.AtCanvas(sx, sy);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60) ++changed;
    }
  EXPECT_GT(changed, 10);
  std::filesystem::remove_all(dir);
}

// The GL driver gets the pictures' bytes in another order than the
// software renderer: the window's start screen shows the colours the
// headless one does (the logo is the colourful part of it).
TEST(Window, TheWindowShowsThePicturesInTheirOwnColours) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  // Each run gets its own data folder with the same settings, so neither sees the other's saves
  // and both start on the same screen.
  std::string dir = MakeTempDir("colours");
  // The warning seen before: nothing covers the logo.
  for (const char* d : {"/window", "/headless"}) {
    std::filesystem::create_directories(dir + d);
    WriteFile(dir + d + "/settings.json", R"({"ints": {"WarningShown": 1}})");
  }
  RunResult window = RunQuiz({"--data-dir", dir + "/window", "--offline", "--screenshot", dir + "/window.png"},
                             {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(window.status, 0) << window.output;
  RunResult headless =
      RunQuiz({"--headless", "--data-dir", dir + "/headless", "--offline", "--screenshot", dir + "/headless.png"},
              {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(headless.status, 0) << headless.output;
  Picture a(dir + "/window.png"), b(dir + "/headless.png");
  ASSERT_TRUE(a.ok() && b.ok());
  // The points are compared pair by pair, so both pictures must have the same size.
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  // Over the logo: red and blue apart in many pixels (so a swap would show),
  // and the two renderers' pixels close (they filter a little differently).
  int coloured = 0, samples = 0;
  double diff = 0;
  // 140 columns by 34 rows give 4760 points, so more than 476 of them must be clearly coloured.
  for (float cx = 120; cx < 960; cx += 6)
    for (float cy = 1120; cy < 1320; cy += 6) {
      Pixel p = a.AtCanvas(cx, cy), q = b.AtCanvas(cx, cy);
      // Colourfulness is judged on the headless picture, the reference, so that a fault in the
      // window's colours cannot hide the logo from this check.
      if (std::abs(q.r - q.b) > 60) ++coloured;
      diff += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      ++samples;
    }
  EXPECT_GT(coloured, samples / 10) << "the logo is not where it was looked for";
  // The difference adds up three channels, so a mean of 12 is about 4 levels per channel. A red
  // and blue swap adds at least 120 at each coloured point, and with over a tenth of the points
  // coloured the mean would pass 12.
  EXPECT_LT(diff / samples, 12.0);
  std::filesystem::remove_all(dir);
}

// In a window the house banners arrive as they do headless.
TEST(Window, TheHouseBannersDownloadInAWindow) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string dir = MakeTempDir("window-web");
  // Serves the banners from this machine, so the test needs no outside network and can count the
  // requests.
  LoopbackServer server;
  for (const char* name : {"banner1.png", "banner2.png"}) {
    // The pictures are made on the spot and served as the bytes of the written file.
    WriteTestPng(dir + "/" + name, 1080, 170);
    server.Serve(std::string("/ads/") + name, ReadFile(dir + "/" + name));
  }
  // The script quits only after both messages have appeared in the log, so the run lasts as long
  // as the downloads need instead of a guessed time.
  WriteFile(dir + "/script.txt",
            "waitlog ✅ Imagen del banner 1 cargada desde internet.\n"
            "waitlog ✅ Imagen del banner 2 cargada desde internet.\nquit\n");
  RunResult r = RunQuiz(
      {"--verbose", "--data-dir", dir + "/data", "--house-ads", server.Url("/ads"), "--script", dir + "/script.txt"},
      {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("No web requests"), std::string::npos) << r.output;
  // One request exactly: the banner was fetched from this server, and not fetched again.
  EXPECT_EQ(server.Count("GET", "/ads/banner1.png"), 1);
  std::filesystem::remove_all(dir);
}

// Closing the window is leaving through the exit confirmation: the
// remaining questions and the chosen volume are kept.
TEST(Window, ClosingTheWindowKeepsTheGameAndTheVolume) {
  // Closes a live window from outside, then checks the saves and a second launch. The script ends
  // with play, not quit, so the program stays open until the close arrives.
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string dir = MakeTempDir("close");
  // Two answers, then the volume slider a quarter of the way, then the
  // player has the window.
  WriteFile(dir + "/script.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
            "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\nwait 0.3\n"
            "answer correct\nwait 2.5\nanswer correct\nwait 2.5\n"
            "click Canvas/Quiz/TopBar/AudioButton\nwait 0.1\ntap 715 1650\nwait 0.1\nplay\n");
  const std::string log = dir + "/first.log";
  {
    Running game({"--data-dir", dir + "/data", "--seed", "4", "--script", dir + "/script.txt", "--log", log},
                 {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"},
                 dir + "/first.out");
    // The close must wait for this line. Sent earlier, it could land before the two answers and
    // the volume change, and the counts below would be wrong. Passing the process id ties the wait
    // to this game.
    ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 120, game.pid())) << ReadFile(dir + "/first.out");
    ASSERT_TRUE(CloseWindowOf(x.display(), game.pid())) << "no window of the game found";
    // Status 0 shows that closing ends the program in the normal way.
    ASSERT_EQ(game.Wait(60), 0) << ReadFile(dir + "/first.out");
  }
  EXPECT_NE(ReadFile(log).find("Window closed (or a quit from the desktop): saving as the exit confirmation does."),
            std::string::npos);

  auto session = nlohmann::json::parse(ReadFile(dir + "/data/session.json"));
  auto settings = nlohmann::json::parse(ReadFile(dir + "/data/settings.json"));
  EXPECT_EQ(session.at(0).at("session"), "open");
  const double chosen = session.at(0).at("volumen").get<double>();
  // A wide range around a quarter, since the exact value depends on where the tap falls on the
  // slider. The value read here becomes the reference for the later checks.
  EXPECT_GT(chosen, 0.1);
  EXPECT_LT(chosen, 0.5);
  EXPECT_EQ(session.at(0).at("mute"), false);
  // The volume is stored in two files, and both must hold the same value. The small tolerance
  // allows for rounding in the written numbers.
  EXPECT_NEAR(settings.at("floats").at("Volumen").get<double>(), chosen, 1e-6);

  const auto shipped = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"));
  // The two right answers take two questions out of the stored list; a bank of 100 would leave 98.
  const size_t left = shipped.at("questions").size() - 2;
  auto stored = nlohmann::json::parse(ReadFile(dir + "/data/openJsonData.json"));
  EXPECT_EQ(stored.at("questions").size(), left);

  // The next launch resumes with two fewer questions, at the chosen volume.
  WriteFile(dir + "/second.txt", "wait 0.3\nquit\n");
  // The second launch runs headless on the same data folder, since only what it loads matters, not
  // how it draws.
  RunResult r = RunQuiz({"--headless", "--verbose", "--data-dir", dir + "/data", "--script", dir + "/second.txt"},
                        {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("COPY LIS NUM REGISTROS: " + std::to_string(left)), std::string::npos) << r.output;
  settings = nlohmann::json::parse(ReadFile(dir + "/data/settings.json"));
  // Read again after the relaunch, to show that starting and quitting did not put the volume back
  // to a default.
  EXPECT_NEAR(settings.at("floats").at("Volumen").get<double>(), chosen, 1e-6);
  std::filesystem::remove_all(dir);
}

// A quit from the desktop (SIGTERM, as a session logging out sends) takes
// the same road as closing the window.
TEST(Window, AQuitFromTheDesktopSavesAsLeavingDoes) {
  // Runs headless, so no X display is needed: the signal goes to the process and not to a window.
  // With --offline the script goes from the warning straight to Play, with no consent step.
  std::string dir = MakeTempDir("term");
  WriteFile(dir + "/script.txt",
            "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.3\n"
            "answer correct\nwait 2.5\nplay\n");
  const std::string log = dir + "/game.log";
  {
    Running game({"--headless", "--offline", "--data-dir", dir + "/data", "--seed", "4", "--script",
                  dir + "/script.txt", "--log", log},
                 {"ASAN_OPTIONS=detect_leaks=0"}, dir + "/game.out");
    ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 120, game.pid())) << ReadFile(dir + "/game.out");
    // Sent only once the script has handed over, so the one answer is already counted. An
    // unhandled SIGTERM would kill the process, and neither the status 0 below nor the saving
    // message would follow.
    kill(game.pid(), SIGTERM);
    ASSERT_EQ(game.Wait(60), 0) << ReadFile(dir + "/game.out");
  }
  EXPECT_NE(ReadFile(log).find("saving as the exit confirmation does."), std::string::npos);
  const auto shipped = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"));
  auto stored = nlohmann::json::parse(ReadFile(dir + "/data/openJsonData.json"));
  // One answer was given, so one question fewer than shipped remains.
  EXPECT_EQ(stored.at("questions").size(), shipped.at("questions").size() - 1);
  EXPECT_EQ(nlohmann::json::parse(ReadFile(dir + "/data/session.json")).at(0).at("session"), "open");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// What follows `marker` in the log, to the end of its line.
std::string AfterIn(const std::string& text, const std::string& marker) {
  // Looks at the first match only, and gives an empty string when the marker is absent.
  const size_t at = text.find(marker);
  if (at == std::string::npos) return {};
  const size_t from = at + marker.size();
  // On a last line with no newline, find gives npos; the length is then still larger than what is
  // left, and substr stops at the end of the text.
  return text.substr(from, text.find('\n', from) - from);
}

// A window taken off the screen draws no frame and its clock stops: it goes
// on from the very frame and time of play it rested at.
TEST(Window, AHiddenWindowRestsAndGoesOnWhereItWas) {
  // Hides the window, shows it again and closes it, waiting for the log to confirm the hide and
  // the show before going on. The two logged positions are then compared as text.
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string dir = MakeTempDir("rest");
  WriteFile(dir + "/script.txt", "wait 0.3\nplay\n");
  const std::string log = dir + "/game.log";
  {
    Running game(
        {"--offline", "--data-dir", dir + "/data", "--seed", "4", "--script", dir + "/script.txt", "--log", log},
        {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}, dir + "/game.out");
    ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 120, game.pid())) << ReadFile(dir + "/game.out");
    ASSERT_TRUE(MapWindowOf(x.display(), game.pid(), false)) << "no window of the game found";
    // The pause below has to start after the game is at rest; otherwise part of it could be time
    // of play.
    ASSERT_TRUE(WaitForText(log, "Window hidden: the game rests at ", 60, game.pid())) << ReadFile(dir + "/game.out");
    // However long it stays hidden, none of it is time of play.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(MapWindowOf(x.display(), game.pid(), true));
    // Closing before this line appears could end the game without the second position ever being
    // logged.
    ASSERT_TRUE(WaitForText(log, "Window shown: the game goes on from ", 60, game.pid())) << ReadFile(log);
    ASSERT_TRUE(CloseWindowOf(x.display(), game.pid()));
    ASSERT_EQ(game.Wait(60), 0) << ReadFile(dir + "/game.out");
  }
  const std::string text = ReadFile(log);
  const std::string rested = AfterIn(text, "Window hidden: the game rests at ");
  // Checked before the comparison because two missing lines would both give empty strings and
  // count as equal.
  EXPECT_NE(rested.find(" s of play"), std::string::npos) << text;
  // Same text means same frame and same time: even one frame run while hidden would change it.
  EXPECT_EQ(AfterIn(text, "Window shown: the game goes on from "), rested);
  std::filesystem::remove_all(dir);
}

// A taskbar closes a minimised window too: the resting game hears it.
TEST(Window, AMinimisedWindowClosedFromTheTaskbarClosesTheGame) {
  // Here the window is never shown again, so the close has to reach a game that is already
  // resting.
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  std::string dir = MakeTempDir("rest-close");
  WriteFile(dir + "/script.txt", "wait 0.3\nplay\n");
  const std::string log = dir + "/game.log";
  {
    Running game(
        {"--offline", "--data-dir", dir + "/data", "--seed", "4", "--script", dir + "/script.txt", "--log", log},
        {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}, dir + "/game.out");
    ASSERT_TRUE(WaitForText(log, "Script: the player takes over", 120, game.pid())) << ReadFile(dir + "/game.out");
    ASSERT_TRUE(MapWindowOf(x.display(), game.pid(), false)) << "no window of the game found";
    // Makes sure the close arrives during the rest and not while frames are still being drawn.
    ASSERT_TRUE(WaitForText(log, "Window hidden: the game rests at ", 60, game.pid())) << ReadFile(dir + "/game.out");
    ASSERT_TRUE(CloseWindowOf(x.display(), game.pid(), true)) << WindowsOn(x.display());
    // A resting game that missed the close would go on waiting, so the 60 second limit turns that
    // into a failure, with the display's windows listed to help find the cause.
    ASSERT_EQ(game.Wait(60), 0) << "the close was lost\n" << WindowsOn(x.display()) << ReadFile(dir + "/game.out");
  }
  // The exit must come from the close handling itself, not from some other way of ending with
  // status 0.
  EXPECT_NE(ReadFile(log).find("Window closed (or a quit from the desktop)"), std::string::npos) << ReadFile(log);
  std::filesystem::remove_all(dir);
}

}  // namespace
