// Continue on the real program: leaving by the exit button, by closing the
// window, by a quit from the desktop (SIGTERM) or by a lost process
// (SIGKILL), and launching again.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>

#include "e2e/CloseWindow.h"
#include "e2e/RunBinary.h"
#include "e2e/Xvfb.h"

namespace {

// Four questions finished (right, right, failed, right: 30 points, two
// lives), then one wrong press at the fifth, which is then worth 7.
const char* kFirstGame =
    "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwait 0.3\n"
    "answer correct\nwait 2.5\nanswer correct\nwait 2.5\n"
    "answer wrong\nwait 2.5\nanswer wrong\nwait 2.5\nanswer wrong\nwait 4.5\n"
    "answer correct\nwait 2.5\nanswer wrong\nwait 2.5\n";

// Prints the start panel's texts before pressing Play, then the quiz screen's. Unlike the first
// script it presses nothing on the warning panel, as it runs on the data folder the first launch
// left.
const char* kSecondLaunch =
    "wait 0.3\nprint Canvas/StartPanel/Play\nprint Canvas/StartPanel/Summary\nclick Canvas/StartPanel/Play\n"
    "wait 0.3\nprint Canvas/Quiz/QuestionNumber\nprint Canvas/Quiz/TopBar/Score/Total\n"
    "print Canvas/Quiz/TopBar/Lives/Count\nprint Canvas/Quiz/ValueBadge/Value\nquit\n";

// One way to leave the game. `end` is null when the script's own last lines end the run; otherwise
// those lines are "play", and `end` acts from outside on the waiting process.
struct Leaving {
  const char* name;
  bool window;                     // in a real window under Xvfb
  std::string lastLines;           // how the first script ends
  std::function<bool(pid_t)> end;  // what ends the run, once the player has it
  bool keepsTheQuestionInProgress;
};

// The line a print command leaves in the output, for a search in it.
std::string Said(const std::string& path, const std::string& text) {
  return "Script: " + path + " says \"" + text + "\"";
}

// Each way gets a fresh folder and two launches on the same data: the first plays kFirstGame and
// is ended, the second prints what was restored.
TEST(ContinueRun, TheNextLaunchShowsTheQuestionScoreAndLivesThePlayerLeftWith) {
  Xvfb x;
  const Leaving ways[] = {
      {"exit button", false, "click Canvas/Quiz/TopBar/ExitButton\nclick Canvas/ExitPopup/Window/Yes\nwait 1\n",
       nullptr, true},
      {"window closed", true, "play\n", [&x](pid_t pid) { return CloseWindowOf(x.display(), pid); }, true},
      {"SIGTERM", false, "play\n", [](pid_t pid) { return kill(pid, SIGTERM) == 0; }, true},
      {"SIGKILL", false, "play\n", [](pid_t pid) { return kill(pid, SIGKILL) == 0; }, false},
  };
  for (const Leaving& way : ways) {
    SCOPED_TRACE(way.name);
    if (way.window && x.display().empty()) ADD_FAILURE() << "Xvfb did not start";
    // Only the window case needs Xvfb, so it is skipped with a failure noted while the other ways
    // still run; an ASSERT would leave the whole test.
    if (way.window && x.display().empty()) continue;
    const std::string dir = MakeTempDir("continue");
    WriteFile(dir + "/first.txt", std::string(kFirstGame) + way.lastLines);
    WriteFile(dir + "/second.txt", kSecondLaunch);
    std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"};
    std::vector<std::string> args = {"--offline", "--seed", "7", "--data-dir", dir + "/data"};
    if (way.window)
      env.push_back("DISPLAY=" + x.display());
    else
      args.push_back("--headless");
    {
      std::vector<std::string> first = args;
      first.insert(first.end(), {"--script", dir + "/first.txt", "--log", dir + "/first.log"});
      Running game(first, env, dir + "/first.out");
      if (way.end) {
        // The log line shows that the script's answers are all done. Ending the process earlier
        // would leave fewer questions finished than the second launch expects.
        ASSERT_TRUE(WaitForText(dir + "/first.log", "Script: the player takes over", 120, game.pid()))
            << ReadFile(dir + "/first.out");
        ASSERT_TRUE(way.end(game.pid()));
      }
      const int status = game.Wait(60);
      // A close request and SIGTERM must both lead to an ordinary exit with 0. Only SIGKILL gives
      // 128 + 9 = 137.
      EXPECT_EQ(status, way.keepsTheQuestionInProgress ? 0 : 128 + SIGKILL) << ReadFile(dir + "/first.out");
    }
    std::vector<std::string> second = args;
    second.insert(second.end(), {"--script", dir + "/second.txt", "--verbose"});
    RunResult r = RunQuiz(second, env);
    ASSERT_EQ(r.status, 0) << r.output;
    // Three right answers at 10 points make the 30, kept in every case. The wrong press at the
    // fifth question lowers its worth from 10 to 7; after SIGKILL that press is lost, so the
    // question is back at 10.
    for (const std::string& line :
         {Said("Canvas/StartPanel/Play", "CONTINUE"),
          Said("Canvas/StartPanel/Summary", "Question 5 - 30 points - 2 lives"),
          Said("Canvas/Quiz/QuestionNumber", "5"), Said("Canvas/Quiz/TopBar/Score/Total", "30"),
          Said("Canvas/Quiz/TopBar/Lives/Count", "2"),
          Said("Canvas/Quiz/ValueBadge/Value", way.keepsTheQuestionInProgress ? "7" : "10")})
      EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
