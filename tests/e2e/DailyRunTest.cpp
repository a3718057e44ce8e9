// The daily ten on the real program: the same ten on two machines on the
// same day, a round that runs past midnight belongs to the day it began,
// one try a day, and Copy result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/CloseWindow.h"
#include "e2e/RunBinary.h"
#include "e2e/Xvfb.h"

namespace {

// The question texts the run printed, in order.
std::vector<std::string> Questions(const std::string& output) {
  std::vector<std::string> out;
  const std::string key = "Script: Canvas/Quiz/QuestionText says \"";
  for (size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1)) {
    const size_t start = at + key.size();
    out.push_back(output.substr(start, output.find("\"\n", start) - start));
  }
  return out;
}

std::string Round(bool midnight) {
  std::string s =
      "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Daily\nwait 0.3\n"
      "print Canvas/Quiz/QuestionLabel\n";
  for (int i = 0; i < 10; ++i) {
    s += "print Canvas/Quiz/QuestionText\nprint Canvas/Quiz/QuestionNumber\nanswer correct\nwait 2.5\n";
    if (midnight && i == 4) s += "date 2027-01-03\n";
  }
  return s +
         "print Canvas/DailyCard/Window/Day\nclick Canvas/DailyCard/Window/Copy\nclick Canvas/DailyCard/Window/Close\n"
         "print Canvas/StartPanel/Daily\nprint Canvas/StartPanel/DailyStatus\nquit\n";
}

TEST(DailyRun, TheSameTenOnTheSameDayOneTryAndACopyToShare) {
  const std::string dir = MakeTempDir("daily");
  WriteFile(dir + "/midnight.txt", Round(true));
  WriteFile(dir + "/plain.txt", Round(false));
  auto run = [&](const std::string& data, const std::string& seed, const std::string& date, const std::string& script) {
    RunResult r = RunQuiz({"--headless", "--offline", "--verbose", "--seed", seed, "--date", date, "--data-dir",
                           dir + "/" + data, "--script", dir + "/" + script},
                          {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  };
  const std::string first = run("one", "1", "2027-01-02", "midnight.txt");
  const std::string second = run("two", "99", "2027-01-02", "plain.txt");
  ASSERT_EQ(Questions(first).size(), 10u) << first;
  EXPECT_EQ(Questions(first), Questions(second)) << "another machine, another seed, the same day";
  // The question screen names the round and the place in it.
  EXPECT_NE(first.find("Script: Canvas/Quiz/QuestionLabel says \"DAILY TEN\""), std::string::npos) << first;
  EXPECT_NE(first.find("Script: Canvas/Quiz/QuestionNumber says \"1/10\""), std::string::npos) << first;
  EXPECT_NE(first.find("Script: Canvas/Quiz/QuestionNumber says \"10/10\""), std::string::npos) << first;

  // Past midnight the round stayed the first day's; the new day is open.
  EXPECT_NE(first.find("Script: Canvas/DailyCard/Window/Day says \"Day 367\""), std::string::npos) << first;
  EXPECT_NE(first.find("Copied to the clipboard: Picture Quiz - daily ten "
                       "#367\n🟩🟩🟩🟩🟩🟩🟩🟩🟩🟩\n100 of 100 points"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("Script: Canvas/StartPanel/Daily says \"DAILY TEN\""), std::string::npos) << first;
  EXPECT_NE(first.find("Script: Canvas/StartPanel/DailyStatus says \"Day 368 - streak: 1 day\""), std::string::npos)
      << first;
  EXPECT_NE(second.find("Script: Canvas/StartPanel/Daily says \"TODAY'S RESULT\""), std::string::npos) << second;

  // One try a day, also with the clock put back to it.
  WriteFile(dir + "/again.txt",
            "wait 0.3\nprint Canvas/StartPanel/Daily\nclick Canvas/StartPanel/Daily\n"
            "print Canvas/DailyCard/Window/Score\nquit\n");
  const std::string again = run("one", "1", "2027-01-02", "again.txt");
  EXPECT_NE(again.find("Script: Canvas/StartPanel/Daily says \"TODAY'S RESULT\""), std::string::npos) << again;
  EXPECT_NE(again.find("Script: Canvas/DailyCard/Window/Score says \"100 of 100 points\""), std::string::npos) << again;
  std::filesystem::remove_all(dir);
}

// In a window, Copy result reaches the desktop's clipboard, where another
// program pastes it from.
TEST(DailyRun, CopyResultPutsTheTextOnTheDesktopsClipboard) {
  Xvfb x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  const std::string dir = MakeTempDir("daily-clip");
  std::string script = "wait 0.3\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Daily\nwait 0.3\n";
  for (int i = 0; i < 10; ++i) script += "answer correct\nwait 2\n";
  WriteFile(dir + "/script.txt", script + "click Canvas/DailyCard/Window/Copy\nplay\n");
  Running game({"--offline", "--date", "2027-01-02", "--data-dir", dir + "/data", "--script", dir + "/script.txt",
                "--log", dir + "/game.log"},
               {"DISPLAY=" + x.display(), "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"}, dir + "/game.out");
  ASSERT_TRUE(WaitForText(dir + "/game.log", "Script: the player takes over", 120, game.pid()))
      << ReadFile(dir + "/game.out");
  EXPECT_EQ(ClipboardText(x.display()),
            "Picture Quiz - daily ten #367\n🟩🟩🟩🟩🟩🟩🟩🟩🟩🟩\n100 of 100 points");
  ASSERT_TRUE(CloseWindowOf(x.display(), game.pid()));
  EXPECT_EQ(game.Wait(60), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
