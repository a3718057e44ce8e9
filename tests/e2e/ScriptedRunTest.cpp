/*
 * These tests run the built quiz program as a separate process, drive it with small command
 * scripts, and judge it by exit status, output, log and saved files. The fixture gives each test a
 * fresh temporary folder, and launches within one test share its data subfolder, which is how a
 * later launch finds what an earlier one saved. Scripts are plain text with one command per line,
 * and waits in them are in seconds. A script that runs through ends with status 0, while one with
 * a bad command or an unreachable target ends with status 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "e2e/RunBinary.h"

namespace {

// Counts the questions in the asset file itself, so the expected numbers follow the bank when
// questions are added or removed.
size_t ShippedQuestionCount() {
  auto bank = nlohmann::json::parse(ReadFile(std::string(QUIZ_ASSETS_DIR) + "/Resources/jsonData.json"));
  return bank["questions"].size();
}

class ScriptedRun : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = MakeTempDir("run"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Overwrites script.txt on every call but keeps the data folder, so a second call in the same
  // test is a relaunch on the same saves. Give that call another logName to keep the two logs
  // apart. The fixed seed makes runs repeatable.
  RunResult Run(const std::string& script, const std::string& logName = "quiz.log") {
    WriteFile(dir + "/script.txt", script);
    return RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "5", "--log", dir + "/" + logName, "--script",
                    dir + "/script.txt"});
  }
};

// Three failed questions end three lives; "No" ends the game and saves the
// rest; the next launch resumes with only the questions not yet finished.
TEST_F(ScriptedRun, GameOverIsSavedAndResumedAtTheNextLaunch) {
  // One failed question takes three wrong answers. The last wait is longer, 4.5 s against 2.2 s,
  // so that the next question is up before the block is repeated.
  std::string failOne = "answer wrong\nwait 2.2\nanswer wrong\nwait 2.2\nanswer wrong\nwait 4.5\n";
  RunResult first =
      Run("# first launch\nwait 0.2\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
          "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\n" +
          failOne + failOne + failOne + "click Canvas/LivesPopup/Window/QuestionPanel/YesNo/No\nwait 1\nquit\n");
  ASSERT_EQ(first.status, 0) << first.output;
  std::string log1 = ReadFile(dir + "/quiz.log");
  EXPECT_NE(log1.find("info PLAYER NUMVID 0"), std::string::npos) << log1;
  // The quotes are part of the search, so only a whole JSON string matches, not a longer word
  // containing it.
  EXPECT_NE(ReadFile(dir + "/data/session.json").find("\"open\""), std::string::npos);

  RunResult second = Run("wait 0.5\nquit\n", "second.log");
  ASSERT_EQ(second.status, 0) << second.output;
  std::string log2 = ReadFile(dir + "/second.log");
  // Three questions were failed and none answered right, so a bank of 100 would have to resume
  // with 97.
  EXPECT_NE(log2.find("COPY LIS NUM REGISTROS: " + std::to_string(ShippedQuestionCount() - 3)), std::string::npos)
      << log2;
}

TEST_F(ScriptedRun, ScriptErrorsStopWithStatusTwo) {
  struct Case {
    std::string script;
    std::string message;
    // Second text to look for. Left empty it is found at position 0, so cases without one pass
    // that check.
    std::string also = "";
  };
  // A press that would not reach its object fails the run rather than pass
  // without acting: the consent form over the question screen, a hidden
  // popup's button.
  const std::string consentUp =
      "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\nclick Canvas/StartPanel/Play\nwaitfor SdkOverlay/ConsentForm\n";
  // The covered answer is checked in two pieces because the option's own name, which depends on
  // where the right answer sits, comes between them.
  for (const Case& c : std::vector<Case>{
           Case{"wait 0.1\ndance\n", "unknown command 'dance'"},
           Case{"click Canvas/Nowhere\n", "no object Canvas/Nowhere"}, Case{"wait soon\n", "wait takes seconds"},
           Case{consentUp + "answer correct\n", "answer correct: Canvas/Quiz/Option",
                " is covered by SdkOverlay/ConsentForm"},
           Case{consentUp + "click Canvas/Quiz/TopBar/ExitButton\n",
                "click Canvas/Quiz/TopBar/ExitButton: Canvas/Quiz/TopBar/ExitButton is covered by "
                "SdkOverlay/ConsentForm"},
           Case{"wait 0.2\nclick Canvas/ExitPopup/Window/Yes\n", "Canvas/ExitPopup/Window/Yes is hidden"}}) {
    std::filesystem::remove_all(dir + "/data");  // each a first launch
    RunResult r = Run(c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.also), std::string::npos) << r.output;
  }
}

TEST_F(ScriptedRun, FramesRunAndExitCleanly) {
  // Goes round Run because there is no script here: the frame count alone ends the program.
  RunResult r = RunQuiz({"--headless", "--data-dir", dir + "/data", "--seed", "1", "--frames", "30"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/session.json"));
}

// A relative --data-dir still logs full paths for every file written.
TEST_F(ScriptedRun, WrittenPathsAreLoggedInFull) {
  namespace fs = std::filesystem;
  // The program inherits this process's working folder, so a path relative to it names the same
  // data folder on both sides.
  const fs::path relative = fs::relative(fs::path(dir) / "data", fs::current_path());
  ASSERT_TRUE(relative.is_relative()) << relative;
  WriteFile(dir + "/script.txt",
            "wait 0.2\nclick Canvas/WarningPanel/Window/Yes\nwaitfor SdkOverlay/ConsentForm\nclick "
            "SdkOverlay/ConsentForm/Window/Consent\nclick Canvas/StartPanel/Play\nwait 0.3\n"
            "answer correct\nwait 2.5\nkey escape\nclick Canvas/ExitPopup/Window/Yes\n");
  RunResult r = RunQuiz(
      {"--headless", "--verbose", "--data-dir", relative.string(), "--seed", "5", "--script", dir + "/script.txt"});
  ASSERT_EQ(r.status, 0) << r.output;
  // A path from the working folder to the temporary one can hold ".." steps; normalising folds
  // them away, giving the form expected in the log.
  const std::string full = (fs::current_path() / relative).lexically_normal().string();
  for (const char* file : {"session.json", "openJsonData.json"})
    EXPECT_NE(r.output.find("RUTA PARA ESCRIBIR: " + (fs::path(full) / file).string()), std::string::npos)
        << file << "\n"
        << r.output;
}

}  // namespace
